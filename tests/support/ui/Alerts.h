#pragma once

#include "platform/ui/components/Alert.h"
#include "support/ui/ScreenTester.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace lumo::test {

/// Alerts presented in `window` (none without a window).
inline QList<ui::Alert *> presentedAlerts(const QWidget *window)
{
    QList<ui::Alert *> out;
    if (window) {
        for (ui::Alert *a : window->findChildren<ui::Alert *>()) {
            if (a->isPresented())
                out << a;
        }
    }
    return out;
}

/// The titles of an alert's buttons, in their order.
inline QStringList alertButtonTitles(const ui::Alert *alert)
{
    QStringList titles;
    for (const ui::AlertAction &action : alert->actions())
        titles << action.title;
    return titles;
}

/// Taps the alert's button `index` and lets its dismissal finish on the test clock.
inline void tapAlertButton(ScreenTester &tester, ui::Alert *alert, int index)
{
    QPushButton *button = alert->button(index);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    tester.advance(1.0);
    QCoreApplication::processEvents();
}

} // namespace lumo::test
