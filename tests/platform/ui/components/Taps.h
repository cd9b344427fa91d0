#pragma once

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

namespace lumo::test::components {

/// Clicks the window at `point` (window coordinates), so hit testing decides who gets it.
inline void tapWindowAt(QWidget *window, QPoint point)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
}

/// Clicks through the window at the centre of `widget`, as a finger would.
inline void tapThroughWindow(QWidget *widget)
{
    QWidget *window = widget->window();
    tapWindowAt(window, widget->mapTo(window, widget->rect().center()));
}

} // namespace lumo::test::components
