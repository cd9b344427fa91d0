/*
 * Plays a bundled Lottie animation in a widget. Parsed animations come from a process-wide cache
 * that keeps the most recently used ones, so several views can share one parse. play() sets a
 * flag, and updateTicking() runs a Ticker at the animation's frame rate only while that flag is
 * set and the view is visible. Show and hide events restart or pause it. Each tick steps the
 * current frame, and paintEvent renders that frame on demand at the screen's pixel ratio.
 */
#include "platform/ui/components/AnimationView.h"

#include "platform/ui/assets/Assets.h"

#include <QtGui/QPainter>

#include <rlottie.h>

#include <algorithm>
#include <list>
#include <utility>

namespace lumo::ui {
namespace {

/// Parsed animations by name, most recently used first.
std::shared_ptr<rlottie::Animation> cachedAnimation(const QString &name)
{
    // The cache is a list ordered by use. A hit is spliced to the front without copying, and the
    // tail is dropped past kCacheCapacity. Views already holding a dropped animation keep it alive
    // through their shared_ptr.
    static std::list<std::pair<QString, std::shared_ptr<rlottie::Animation>>> cache;
    const auto hit = std::find_if(cache.begin(), cache.end(), [&](const auto &entry) { return entry.first == name; });
    if (hit != cache.end()) {
        cache.splice(cache.begin(), cache, hit);
        return cache.front().second;
    }
    // Only JSON bundled with the application is ever parsed: the rlottie build is an old snapshot.
    const QByteArray json = animationData(name);
    // Missing data and animations with no frames are not cached, so each later request for that
    // name tries the parse again and gets null.
    if (json.isEmpty())
        return nullptr;
    std::shared_ptr<rlottie::Animation> animation =
        rlottie::Animation::loadFromData(json.toStdString(), ("lumo:" + name).toStdString());
    if (!animation || animation->totalFrame() == 0)
        return nullptr;
    cache.emplace_front(name, animation);
    if (cache.size() > static_cast<std::size_t>(AnimationView::kCacheCapacity))
        cache.pop_back();
    return animation;
}

} // namespace

AnimationView::AnimationView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

AnimationView::~AnimationView() = default;

bool AnimationView::setAnimation(const QString &name)
{
    // stop() clears any pending completion, so a completion from the previous animation never runs
    // for the new one.
    stop();
    m_name = name;
    m_animation = cachedAnimation(name);
    m_frame = 0;
    update();
    return m_animation != nullptr;
}

void AnimationView::setSpeed(double speed)
{
    // A zero or negative speed falls back to normal speed.
    m_speed = speed > 0 ? speed : 1.0;
    if (m_ticker.isRunning()) {
        // The interval is fixed when the ticker starts, so a running ticker is restarted.
        // m_playing stays true, so updateTicking() starts it again at the new rate.
        m_ticker.stop();
        updateTicking();
    }
}

void AnimationView::play(std::function<void()> completion)
{
    m_completion = std::move(completion);
    m_playing = m_animation != nullptr;
    // Stopping first makes updateTicking() start a fresh ticker at the current rate and speed,
    // even if one was already running.
    m_ticker.stop();
    updateTicking();
}

void AnimationView::stop()
{
    m_playing = false;
    m_ticker.stop();
    m_completion = nullptr;
}

void AnimationView::updateTicking()
{
    const bool tick = m_playing && isVisible();
    if (tick && !m_ticker.isRunning()) {
        // Rate 0 falls back to 30 frames per second. At 30 frames per second and speed 2 a tick
        // comes every 1/60 s.
        const double rate = frameRate() > 0 ? frameRate() : 30.0;
        m_ticker.start(1.0 / (rate * m_speed), [this] { advance(); });
    } else if (!tick) {
        m_ticker.stop();
    }
}

void AnimationView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateTicking();
}

void AnimationView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateTicking();
}

int AnimationView::frameCount() const
{
    return m_animation ? static_cast<int>(m_animation->totalFrame()) : 0;
}

double AnimationView::frameRate() const
{
    return m_animation ? m_animation->frameRate() : 0.0;
}

void AnimationView::setCurrentFrame(int frame)
{
    if (!m_animation)
        return;
    // Clamped to the valid frames, for example 0..59 for a 60-frame animation. frameChanged is
    // emitted even when the frame stays the same.
    m_frame = std::clamp(frame, 0, frameCount() - 1);
    update();
    emit frameChanged(m_frame);
}

void AnimationView::advance()
{
    const int last = frameCount() - 1;
    if (m_frame < last) {
        setCurrentFrame(m_frame + 1);
        return;
    }
    if (m_loops) {
        setCurrentFrame(0);
        return;
    }
    m_ticker.stop();
    m_playing = false;
    // The completion is moved out and cleared before it is called, so a completion that calls
    // play() with a new one keeps the new one.
    auto completion = std::move(m_completion);
    m_completion = nullptr;
    if (completion)
        completion();
}

QImage AnimationView::renderFrame(int frame, QSize size) const
{
    if (!m_animation || size.isEmpty())
        return {};
    // Premultiplied ARGB32 is the pixel layout rlottie draws into. The surface writes straight
    // into the image's bits with its real stride.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(image.bits()), static_cast<size_t>(size.width()),
        static_cast<size_t>(size.height()), static_cast<size_t>(image.bytesPerLine()));
    // The last argument keeps the aspect ratio, so the animation is fitted inside the size.
    m_animation->renderSync(static_cast<size_t>(std::clamp(frame, 0, frameCount() - 1)), surface, true);
    return image;
}

void AnimationView::paintEvent(QPaintEvent *)
{
    if (!m_animation)
        return;
    const qreal ratio = devicePixelRatioF();
    // Rendered at physical pixels, so a 200x200 view at ratio 2 gets a 400x400 image. Setting the
    // ratio on the image makes drawImage map it back to 200x200.
    QImage image = renderFrame(m_frame, size() * ratio);
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}

} // namespace lumo::ui
