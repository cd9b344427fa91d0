#include "platform/ui/core/Animation.h"

#include "platform/queue/MainQueue.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

namespace lumo::ui {

namespace animation {

namespace {
double g_scale = 1.0;

struct Stepper {
    QPointer<const QObject> context;
    bool hasContext = false;
    int frames = 1;
    int frame = 0;
    double interval = kFrameInterval;
    std::function<void(double)> step;
    std::function<void()> done;
};

void nextFrame(const std::shared_ptr<Stepper> &s)
{
    lumo::runOnMainQueueAfter(s->interval, [s] {
        if (s->hasContext && !s->context)
            return;
        ++s->frame;
        if (s->step)
            s->step(std::min(1.0, double(s->frame) / s->frames));
        if (s->frame >= s->frames) {
            if (s->done)
                s->done();
            return;
        }
        nextFrame(s);
    }, s->context.data());
}
} // namespace

void setDurationScale(double scale) { g_scale = std::max(0.0, scale); }
double durationScale() { return g_scale; }

void run(bool animated, double seconds, const QObject *context,
         std::function<void(double)> step, std::function<void()> done)
{
    const double scaled = seconds * g_scale;
    if (!animated || scaled <= 0) {
        if (step)
            step(1.0);
        if (done)
            done();
        return;
    }
    auto s = std::make_shared<Stepper>();
    s->context = context;
    s->hasContext = context != nullptr;
    s->frames = std::max(1, int(scaled / kFrameInterval + 0.5));
    // Frames chained one after another add up rounding; keep their sum a hair under the duration
    // so that advancing a test clock by exactly the duration always finishes the animation.
    s->interval = scaled / s->frames - 1e-9;
    s->step = std::move(step);
    s->done = std::move(done);
    if (s->step)
        s->step(0.0);
    nextFrame(s);
}

} // namespace animation

namespace {
class FillParentFilter : public QObject {
public:
    FillParentFilter(QWidget *child, QMargins margins)
        : QObject(child), m_margins(margins), m_child(child)
    {
        setObjectName(QStringLiteral("lumoFillParent"));
        m_child->parentWidget()->installEventFilter(this);
        apply();
    }
    void apply()
    {
        if (m_child && m_child->parentWidget())
            m_child->setGeometry(m_child->parentWidget()->rect().marginsRemoved(m_margins));
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_child && watched == m_child->parentWidget() && event->type() == QEvent::Resize)
            apply();
        return false;
    }
    QMargins m_margins;

private:
    QWidget *m_child;
};
} // namespace

void fillParent(QWidget *child, QMargins margins)
{
    if (!child || !child->parentWidget())
        return;
    // One filter per child: a new call replaces the margins of the earlier one.
    // Found by name and dynamic_cast: the filter has no meta-object of its own for findChild to match.
    auto *existing = dynamic_cast<FillParentFilter *>(
        child->findChild<QObject *>(QStringLiteral("lumoFillParent"), Qt::FindDirectChildrenOnly));
    if (existing) {
        existing->m_margins = margins;
        child->parentWidget()->installEventFilter(existing);
        existing->apply();
        return;
    }
    new FillParentFilter(child, margins);
}

} // namespace lumo::ui
