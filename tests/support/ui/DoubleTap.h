#pragma once

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

namespace lumo::test {

/// Two taps on `control` in quick succession, both reaching it before the screen could show
/// anything in reply (an overlay, a pop-up closing): the way a hurried finger sends twice.
inline void doubleTap(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
    QTest::mouseClick(control, Qt::LeftButton);
}

} // namespace lumo::test
