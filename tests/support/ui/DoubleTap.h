#pragma once

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>

namespace lumo::test {

/// Two taps on `control` in quick succession, both reaching it before the screen could show
/// anything in reply (an overlay, a pop-up closing): the way a hurried finger sends twice.
inline void doubleTap(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
    QTest::mouseClick(control, Qt::LeftButton);
}

/// A viewer's double click at `local` in `control` (its middle when null) in a shown window: two
/// clicks `gapMs` apart, each taken by whatever widget is on top at that point of the screen at
/// that moment, since the first may open a screen that slides in over the control. The gap passes
/// with the event loop running, and on the application's clock through `elapse` (a test clock's
/// advance) when given. Returns how many of the two clicks found a widget there.
inline int doubleClick(QWidget *control, const std::function<void(double seconds)> &elapse = {}, QPoint local = {},
                       int gapMs = 70)
{
    const QPoint at = control->mapToGlobal(local.isNull() ? control->rect().center() : local);
    int delivered = 0;
    const auto clickAt = [&](bool second) {
        QPointer<QWidget> target = QApplication::widgetAt(at);
        if (!target)
            return;
        ++delivered;
        const QPoint there = target->mapFromGlobal(at);
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, there);
        // The second press of a double click comes with a double-click event, as the window system sends it.
        if (second && target)
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, there);
        if (target)
            QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, there);
    };
    clickAt(false);
    if (elapse)
        elapse(gapMs / 1000.0);
    QTest::qWait(gapMs);
    clickAt(true);
    return delivered;
}

} // namespace lumo::test
