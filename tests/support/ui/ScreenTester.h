#pragma once

// Drives a screen headless the way a viewer would: taps and typing by object name, the test
// clock for every app delay, and screenshots of the window for review.

#include "platform/queue/ManualScheduler.h"
#include "platform/ui/components/ScrollRefresh.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

#include <cstdlib>

namespace lumo::test {

class ScreenTester {
public:
    /// `root` is the window (or any widget) searched for object names and grabbed for screenshots.
    explicit ScreenTester(QWidget *root = nullptr) : m_root(root) {}

    void setRoot(QWidget *root) { m_root = root; }
    QWidget *root() const { return m_root; }
    lumo::ManualScheduler &clock() { return m_clock; }

    /// The first widget under the root with this object name, preferring one that is shown.
    template<class T = QWidget>
    T *find(const QString &objectName) const
    {
        if (!m_root)
            return nullptr;
        T *fallback = nullptr;
        if (m_root->objectName() == objectName) {
            if (auto *self = qobject_cast<T *>(m_root))
                return self;
        }
        for (T *w : m_root->findChildren<T *>(objectName)) {
            if (w->isVisibleTo(m_root))
                return w;
            if (!fallback)
                fallback = w;
        }
        return fallback;
    }

    /// Taps the middle of the named widget. False (and nothing sent) when it is missing, hidden
    /// or disabled, since a viewer could not tap it either.
    bool tap(const QString &objectName)
    {
        QWidget *w = find(objectName);
        return w && tapWidget(w);
    }

    /// Turns the mouse wheel over the named scroll view by `notches` (negative: towards the end).
    bool scroll(const QString &scrollViewName, int notches)
    {
        auto *area = find<QAbstractScrollArea>(scrollViewName);
        if (!area || !area->isVisible())
            return false;
        for (int i = 0; i < std::abs(notches); ++i)
            wheel(area, notches < 0 ? -120 : 120);
        return true;
    }

    /// Scrolls the named scroll view to its end with the wheel, as a viewer does to load more, and
    /// one notch further (content too short to scroll still asks for more that way). Like a viewer
    /// it stops once the list starts loading its next page, however quickly that page comes: it
    /// never chases the grown list into asking for the page after it. False when the view is
    /// missing or its end was not reached.
    bool scrollToEnd(const QString &scrollViewName)
    {
        auto *area = find<QAbstractScrollArea>(scrollViewName);
        if (!area || !area->isVisible())
            return false;
        bool asked = false;
        QMetaObject::Connection watch;
        if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(area))
            watch = QObject::connect(footer, &ui::LoadMoreFooter::stateChanged, footer,
                                     [&asked](ui::LoadMoreFooter::State state) {
                                         asked = asked || state == ui::LoadMoreFooter::State::Loading;
                                     });
        QScrollBar *bar = area->verticalScrollBar();
        if (bar->maximum() > bar->minimum() && bar->value() >= bar->maximum())
            wheel(area, 120); // already there: back a little, as a viewer would, to come again
        for (int i = 0; i < kMaxNotches && !asked && bar->value() < bar->maximum(); ++i)
            wheel(area, -120);
        if (!asked)
            wheel(area, -120);
        QObject::disconnect(watch);
        return asked || bar->value() >= bar->maximum();
    }

    /// Scrolls the named list (from its top, with the wheel) until the widget called `itemName`
    /// is wholly in view, then taps it. False when it never comes into view.
    bool tapInList(const QString &scrollViewName, const QString &itemName)
    {
        auto *area = find<QAbstractScrollArea>(scrollViewName);
        if (!area || !area->isVisible())
            return false;
        QScrollBar *bar = area->verticalScrollBar();
        for (int i = 0; i < kMaxNotches && bar->value() > bar->minimum(); ++i)
            wheel(area, 120);
        for (int i = 0; i < kMaxNotches; ++i) {
            if (QWidget *item = shownIn(area, itemName))
                return tapWidget(item);
            if (bar->value() >= bar->maximum())
                return false;
            wheel(area, -120);
        }
        return false;
    }

    /// Types `text` into the named widget after giving it focus.
    bool type(const QString &objectName, const QString &text)
    {
        QWidget *w = find(objectName);
        if (!w || !w->isVisible() || !w->isEnabled())
            return false;
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w, text);
        return true;
    }

    /// Moves the test clock: scheduled app delays and animation frames falling due run now.
    void advance(double seconds)
    {
        m_clock.advance(seconds);
        flushDeletes();
    }

    /// Runs pending deleteLater() calls, so weak pointers to screens that are gone read null.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// Saves the root as `<test output>/screenshots/<name>.png`; returns the path, empty on failure.
    QString screenshot(const QString &name) const
    {
        if (!m_root)
            return {};
        const QString dir = QStringLiteral(LUMO_TEST_OUTPUT_DIR "/screenshots");
        if (!QDir().mkpath(dir))
            return {};
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        return m_root->grab().save(path, "PNG") ? path : QString();
    }

private:
    static constexpr int kMaxNotches = 400;

    static bool tapWidget(QWidget *w)
    {
        if (!w->isVisible() || !w->isEnabled())
            return false;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        return true;
    }

    // The named widget inside `area` when the whole of it lies within the visible viewport.
    static QWidget *shownIn(QAbstractScrollArea *area, const QString &name)
    {
        QWidget *viewport = area->viewport();
        for (QWidget *w : area->findChildren<QWidget *>(name)) {
            if (!w->isVisible())
                continue;
            const QRect rect(w->mapTo(viewport, QPoint(0, 0)), w->size());
            if (viewport->rect().contains(rect))
                return w;
        }
        return nullptr;
    }

    static void wheel(QAbstractScrollArea *area, int angle)
    {
        QWidget *viewport = area->viewport();
        const QPointF at = viewport->rect().center();
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
        QCoreApplication::processEvents();
    }

    QWidget *m_root;
    lumo::ManualScheduler m_clock;
};

} // namespace lumo::test
