#include "Taps.h"

#include "platform/queue/ManualScheduler.h"
#include "platform/ui/components/Alert.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace lumo::ui;
using lumo::test::components::tapThroughWindow;
using lumo::test::components::tapWindowAt;

namespace {

class AlertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(390, 844);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QPointer<Alert> makeAlert(Alert::Style style, QStringList *log)
    {
        auto *alert = new Alert(QStringLiteral("Login"), QStringLiteral("You need login to use this feature"), style);
        alert->addAction({QStringLiteral("OK"), AlertAction::Style::Default, [log] { log->append("ok"); }});
        alert->addAction({QStringLiteral("Cancel"), AlertAction::Style::Cancel, [log] { log->append("cancel"); }});
        return alert;
    }

    lumo::ManualScheduler clock;
    QWidget window;
};

} // namespace

TEST_F(AlertTest, ShowsTitleMessageAndOneButtonPerActionInStyle)
{
    QStringList log;
    QPointer<Alert> alert = new Alert(QStringLiteral("Error"), QStringLiteral("Server error"));
    alert->addAction({QStringLiteral("Delete"), AlertAction::Style::Destructive, {}});
    alert->addAction({QStringLiteral("Cancel"), AlertAction::Style::Cancel, {}});
    alert->addAction({QStringLiteral("OK"), AlertAction::Style::Default, {}});
    alert->present(&window);
    clock.advance(1);

    EXPECT_EQ(alert->findChild<QLabel *>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Error"));
    EXPECT_EQ(alert->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(), QStringLiteral("Server error"));
    ASSERT_NE(alert->button(2), nullptr);
    EXPECT_EQ(alert->button(0)->text(), QStringLiteral("Delete"));
    EXPECT_TRUE(alert->button(0)->styleSheet().contains(QStringLiteral("#ff3b30"))); // destructive in red
    EXPECT_TRUE(alert->button(1)->styleSheet().contains(QStringLiteral("bold")));    // cancel in bold
    // With three actions they stack, cancel last.
    EXPECT_GT(alert->button(1)->mapTo(&window, QPoint()).y(), alert->button(2)->mapTo(&window, QPoint()).y());
    EXPECT_GT(alert->button(2)->mapTo(&window, QPoint()).y(), alert->button(0)->mapTo(&window, QPoint()).y());
}

TEST_F(AlertTest, TwoActionsSitSideBySideWithCancelLeading)
{
    QStringList log;
    QPointer<Alert> alert = makeAlert(Alert::Style::Alert, &log);
    alert->present(&window, false);
    const QPoint ok = alert->button(0)->mapTo(&window, QPoint());
    const QPoint cancel = alert->button(1)->mapTo(&window, QPoint());
    EXPECT_EQ(ok.y(), cancel.y());
    EXPECT_LT(cancel.x(), ok.x());
}

TEST_F(AlertTest, ATappedActionRunsItsHandlerOnceAfterTheAlertHasGone)
{
    QStringList log;
    QPointer<Alert> alert = makeAlert(Alert::Style::Alert, &log);
    int dismissals = 0;
    QObject::connect(alert, &Alert::dismissed, [&] { ++dismissals; });
    alert->present(&window);
    clock.advance(1);

    QPushButton *ok = alert->button(0);
    const QPoint okCentre = ok->mapTo(&window, ok->rect().center());
    tapThroughWindow(ok);
    tapWindowAt(&window, okCentre);                             // a second, quick tap
    tapThroughWindow(alert->button(1));                          // and one on the other action
    EXPECT_TRUE(log.isEmpty());                                  // not before the alert has gone
    clock.advance(Alert::kAnimationDuration + 0.1);
    EXPECT_EQ(log, QStringList{QStringLiteral("ok")});
    EXPECT_EQ(dismissals, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull()); // it cleans itself up
}

TEST_F(AlertTest, AnAlertIgnoresTapsBesideItButAnActionSheetCancels)
{
    QStringList log;
    QPointer<Alert> alert = makeAlert(Alert::Style::Alert, &log);
    alert->present(&window, false);
    tapWindowAt(&window, QPoint(5, 5));
    clock.advance(1);
    EXPECT_TRUE(alert->isPresented());
    EXPECT_TRUE(log.isEmpty());
    alert->dismiss(false);

    QPointer<Alert> sheet = makeAlert(Alert::Style::ActionSheet, &log);
    sheet->present(&window, false);
    // The sheet sits at the bottom of the window, full width less its margins.
    EXPECT_GT(sheet->geometry().top(), window.height() / 2);
    tapWindowAt(&window, QPoint(5, 5));
    clock.advance(1);
    EXPECT_EQ(log, QStringList{QStringLiteral("cancel")});
}

TEST_F(AlertTest, DismissingInCodeRunsNoHandler)
{
    QStringList log;
    QPointer<Alert> alert = makeAlert(Alert::Style::Alert, &log);
    alert->present(&window);
    bool done = false;
    alert->dismiss(true, [&] { done = true; });
    clock.advance(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.isEmpty());
}
