/*
 * Drives the shared popup presenter, the banner queue, action menus and drop-downs inside a
 * phone-sized window, with timing on the manual test clock. Each test builds its content, advances
 * the clock so animations and timers run, then checks geometry, visibility, callbacks and, through
 * QPointer, whether the content was deleted. The presenter and the banner queue are shared
 * singletons. Teardown therefore dismisses and empties them, runs the clock past exit animations
 * and flushes deferred deletes, so no popup from one test is still around in the next.
 */
#include "Taps.h"

#include "platform/queue/ManualScheduler.h"
#include "platform/ui/components/ActionMenu.h"
#include "platform/ui/components/DropDown.h"
#include "platform/ui/components/NotificationBanner.h"
#include "platform/ui/components/OverlayLayer.h"
#include "platform/ui/components/PopupPresenter.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace lumo::ui;
using lumo::test::components::tapThroughWindow;
using lumo::test::components::tapWindowAt;

namespace {

// Fixture with a 390 by 844 window and a button at (20, 100, 120, 40) that serves as the anchor
// popups are presented from.
class PopupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Placement checks compare against this size, for example a bottom-aligned form's bottom
        // edge against 844.
        window.resize(390, 844);
        anchor = new QPushButton(QStringLiteral("Download"), &window);
        anchor->setGeometry(20, 100, 120, 40);
        window.show();
        // Geometry mapping and window taps need a real, exposed window; an ASSERT in SetUp aborts
        // the test before its body runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        // The presenter outlives each test, so a popup still shown here would otherwise be seen by
        // the next test's isDisplaying checks.
        PopupPresenter::shared().dismiss();
        BannerQueue::defaultQueue().removeAll();
        // Five seconds on the test clock lets any pending exit animation or timed dismissal finish
        // before deleted content is flushed.
        clock.advance(5);
        // Content released with deleteLater is only freed when DeferredDelete events are
        // delivered; there is no event loop running between tests to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    lumo::ManualScheduler clock;
    QWidget window;
    // Child of the window, so the window deletes it.
    QPushButton *anchor = nullptr;
};

// Returns a parentless label at least `height` tall; whichever component it is handed to becomes
// responsible for it.
QWidget *makeForm(int height)
{
    auto *form = new QLabel(QStringLiteral("Choose a language"));
    form->setMinimumHeight(height);
    return form;
}

} // namespace

TEST_F(PopupsTest, PresenterSlidesAFormUpFromTheBottomAndATapOutsideDismissesIt)
{
    PopupAttributes attributes;
    attributes.position = PopupAttributes::Position::Bottom;
    attributes.displayDuration = 0; // until dismissed
    attributes.dismissOnTapOutside = true;
    attributes.shadow.enabled = true;
    // QPointer turns null once the presenter deletes the form, which is how the end of the test
    // checks cleanup.
    QPointer<QWidget> form = makeForm(300);
    PopupPresenter::shared().display(form, attributes, anchor);
    // One second covers the slide-in, so the geometry below is the final resting position.
    clock.advance(1);
    ASSERT_TRUE(PopupPresenter::shared().isDisplaying());
    // The top of the form in window coordinates plus its height must equal 844; a 300-tall form
    // would sit at y 544.
    EXPECT_EQ(form->mapTo(&window, QPoint()).y() + form->height(), window.height());
    EXPECT_EQ(form->width(), window.width());

    // Tapping the form itself must not count as a tap outside, even though dismissOnTapOutside is
    // set.
    tapThroughWindow(form); // taps on the form stay with the form
    clock.advance(1);
    EXPECT_TRUE(PopupPresenter::shared().isDisplaying());

    PopupPresenter::shared().setBottomOffset(200); // the keyboard came up
    // With a 200-pixel offset the bottom edge moves from 844 up to 644.
    EXPECT_EQ(form->mapTo(&window, QPoint()).y() + form->height(), window.height() - 200);
    // Reset so the outside tap below is checked against the normal placement.
    PopupPresenter::shared().setBottomOffset(0);

    // (10, 10) lies far above the form, which starts no higher than 544, so this is outside it.
    tapWindowAt(&window, QPoint(10, 10));
    clock.advance(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PopupPresenter::shared().isDisplaying());
    // The form only reads as deleted after the deferred deletes above are delivered.
    EXPECT_TRUE(form.isNull());
}

TEST_F(PopupsTest, PresenterEndsATimedFormAndANewFormReplacesTheOld)
{
    PopupAttributes attributes;
    // Three seconds of display, counted on the test clock.
    attributes.displayDuration = 3;
    QPointer<QWidget> first = makeForm(100);
    PopupPresenter::shared().display(first, attributes, &window);
    QPointer<QWidget> second = makeForm(100);
    // Displaying a second form while the first is up replaces it; the first is expected to be
    // deleted, not just hidden.
    PopupPresenter::shared().display(second, attributes, &window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(PopupPresenter::shared().currentContent(), second.data());

    // No time has passed since display, so at 2.9 s the three-second duration has not run out; one
    // more second brings it to 3.9 s, past the end.
    clock.advance(2.9);
    EXPECT_TRUE(PopupPresenter::shared().isDisplaying());
    clock.advance(1);
    EXPECT_FALSE(PopupPresenter::shared().isDisplaying());
}

TEST_F(PopupsTest, ALaterLayerStaysInFrontOfAFormWhenTheScreenAddsViews)
{
    PopupAttributes attributes;
    attributes.displayDuration = 0;
    // A 300-tall form shown until dismissed, with the clock advanced so it is fully in place
    // before the other layers arrive.
    PopupPresenter::shared().display(makeForm(300), attributes, anchor);
    clock.advance(1);
    // An alert's layer over the form, then a view the screen adds beneath both.
    auto *alertLayer = new OverlayLayer(anchor);
    auto *card = new QLabel(QStringLiteral("Error"), alertLayer);
    card->setGeometry(100, 600, 190, 100);
    alertLayer->show();
    // A child created later normally stacks above earlier siblings, and this one fills the whole
    // window, so it would cover everything unless the layers restack above it.
    auto *later = new QWidget(&window);
    later->setGeometry(window.rect());
    later->show();
    // The clock step and event processing give any scheduled restacking a chance to run before the
    // hit test.
    clock.advance(0.1);
    QCoreApplication::processEvents();
    // childAt returns the topmost widget at the point, so only a layer that stayed in front lets
    // the card win over `later` and the form.
    EXPECT_EQ(window.childAt(card->geometry().center()), card);
    // Deleting the layer also deletes the card, its child.
    delete alertLayer;
}

TEST_F(PopupsTest, BannersShowOneAtATimeFrontFirstAndLeaveAfterTheirDuration)
{
    std::vector<QString> shown;
    // Builds a 120-pixel banner that stays 2 seconds and records its title when it appears.
    auto make = [&](const QString &title) {
        auto *banner = new NotificationBanner(title, QStringLiteral("subtitle"), NotificationBanner::Style::Success);
        banner->setBannerHeight(120);
        banner->setDuration(2);
        // The title is captured by value because the connection outlives the call to `make`.
        QObject::connect(banner, &NotificationBanner::didAppear, [&shown, title] { shown.push_back(title); });
        return banner;
    };
    QPointer<NotificationBanner> first = make(QStringLiteral("first"));
    // The queue is empty, so this banner is the one that appears first.
    first->show(&window, NotificationBanner::Position::Bottom);
    make(QStringLiteral("back"))->show(&window, NotificationBanner::Position::Bottom);
    // Front placement puts this banner ahead of "back", which was queued earlier.
    make(QStringLiteral("front"))->show(&window, NotificationBanner::Position::Bottom,
        NotificationBanner::QueuePosition::Front);

    // One slide plus a small margin: only the first banner is up and the other two wait.
    clock.advance(NotificationBanner::kSlideDuration + 0.05);
    ASSERT_EQ(shown, std::vector<QString>{QStringLiteral("first")});
    // Bottom-aligned and full width: QRect(0, 724, 390, 120).
    EXPECT_EQ(first->geometry(), QRect(0, window.height() - 120, window.width(), 120));
    EXPECT_EQ(BannerQueue::defaultQueue().waitingCount(), 2);

    // Two seconds of display, the first banner's slide out and the next one's slide in; "front"
    // appears before "back" despite being queued later.
    clock.advance(2 + 2 * NotificationBanner::kSlideDuration);
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("front")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A banner that has left is deleted once deferred deletes are delivered.
    EXPECT_TRUE(first.isNull());

    // A tap sends the current banner away early.
    tapThroughWindow(BannerQueue::defaultQueue().current());
    // Enough for the tapped banner to slide out and "back" to slide in.
    clock.advance(3 * NotificationBanner::kSlideDuration);
    EXPECT_EQ(shown.back(), QStringLiteral("back"));
}

TEST_F(PopupsTest, BannerStylesHaveTheirColours)
{
    // The thresholds check only the dominant channels, not exact colour values.
    EXPECT_EQ(NotificationBanner::color(NotificationBanner::Style::Success).green() > 150, true);
    const QColor warning = NotificationBanner::color(NotificationBanner::Style::Warning);
    EXPECT_GT(warning.red(), 200);
    EXPECT_LT(warning.blue(), 50);
}

TEST_F(PopupsTest, ActionMenuRunsTheChosenActionOnceAndSitsBelowItsSource)
{
    QStringList chosen;
    QList<MenuAction> actions;
    // Three actions, each with a title, an empty second field, an orange colour and a handler that
    // records its quality.
    for (const char *quality : {"1080p", "720p", "480p"})
        actions.append({QString::fromLatin1(quality), {}, QColor(0xf5, 0xa6, 0x23),
            [&chosen, quality] { chosen.append(QString::fromLatin1(quality)); }});
    QPointer<ActionMenu> menu = new ActionMenu(actions);
    menu->present(anchor);
    clock.advance(1);
    // The menu's top must be at or below the anchor's bottom row, which is y 139 (QRect::bottom is
    // y + height - 1).
    EXPECT_GE(menu->mapTo(&window, QPoint()).y(), anchor->geometry().bottom());
    // The action colour is expected in the style sheet as an ARGB hex name, where the leading ff
    // is full alpha.
    EXPECT_TRUE(menu->button(1)->styleSheet().contains(QStringLiteral("#fff5a623")));

    QPushButton *second = menu->button(1);
    // The point is taken before tapping because the menu may close or move afterwards.
    const QPoint at = second->mapTo(&window, second->rect().center());
    tapThroughWindow(second);
    // A second tap at the same spot, after the menu has started closing, must not run the action
    // again.
    tapWindowAt(&window, at);
    clock.advance(1);
    // Exactly one entry means the handler ran once, and for the second action only.
    EXPECT_EQ(chosen, QStringList{QStringLiteral("720p")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull());
}

TEST_F(PopupsTest, ActionMenuClosedBesideItChoosesNothing)
{
    bool called = false;
    QPointer<ActionMenu> menu = new ActionMenu({{QStringLiteral("Delete"), {}, {}, [&] { called = true; }}});
    int dismissed = 0;
    QObject::connect(menu, &ActionMenu::dismissed, [&] { ++dismissed; });
    // The anchor now spans y 800 to 839 in the 844-tall window, leaving too little room below.
    anchor->move(20, 800); // no room below: it opens above
    menu->present(anchor, false);
    // The menu's bottom edge must be at or above the anchor's top at y 800.
    EXPECT_LT(menu->mapTo(&window, QPoint()).y() + menu->height(), anchor->y() + 1);
    // (380, 10) is far from both the anchor and the menu.
    tapWindowAt(&window, QPoint(380, 10));
    clock.advance(1);
    EXPECT_FALSE(called);
    // Closing from outside emits dismissed exactly once without running any action.
    EXPECT_EQ(dismissed, 1);
}

TEST_F(PopupsTest, DropDownOpensUnderItsAnchorAndReportsTheChosenRow)
{
    DropDown dropDown;
    dropDown.setAnchorView(anchor);
    // A 4-pixel gap between the anchor's bottom and the list.
    dropDown.setBottomOffset(QPoint(0, 4));
    dropDown.setRowHeight(40);
    dropDown.setWidth(200);
    dropDown.setDataSource({QStringLiteral("Spam"), QStringLiteral("Violence"), QStringLiteral("Other")});
    std::vector<std::pair<int, QString>> picks;
    dropDown.setSelectionAction([&](int index, const QString &text) { picks.emplace_back(index, text); });
    ASSERT_TRUE(dropDown.show());
    // The list is looked up by object name inside the anchor's window.
    auto *list = window.findChild<QListWidget *>(QStringLiteral("dropDownList"));
    ASSERT_NE(list, nullptr);
    // x 20 matches the anchor's left edge; y is the anchor's bottom row 139, plus 1, plus the
    // 4-pixel gap, giving 144.
    EXPECT_EQ(list->geometry().topLeft(), QPoint(20, anchor->geometry().bottom() + 1 + 4));
    EXPECT_EQ(list->width(), 200);
    EXPECT_EQ(dropDown.shownDirection(), DropDown::Direction::Bottom);

    const QRect row = list->visualItemRect(list->item(1));
    // The click goes straight to the list viewport at the centre of the second row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], std::make_pair(1, QStringLiteral("Violence")));
    // Choosing a row closes the drop-down and keeps the chosen index.
    EXPECT_FALSE(dropDown.isShown());
    EXPECT_EQ(dropDown.indexForSelectedRow(), 1);
}

TEST_F(PopupsTest, DropDownOpensUpwardsWithoutRoomAndClosesOnATapBeside)
{
    DropDown dropDown;
    dropDown.setAnchorView(anchor);
    dropDown.setDataSource({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // The anchor now spans y 780 to 819, near the bottom of the 844-tall window.
    anchor->move(20, 780);
    bool cancelled = false;
    QObject::connect(&dropDown, &DropDown::cancelled, [&] { cancelled = true; });
    ASSERT_TRUE(dropDown.show());
    EXPECT_EQ(dropDown.shownDirection(), DropDown::Direction::Top);
    tapWindowAt(&window, QPoint(380, 10));
    // No clock advance is needed: the tap beside closes the drop-down and emits cancelled right
    // away.
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(dropDown.isShown());

    DropDown withoutAnchor;
    // Without an anchor there is nothing to place the list against, so show reports failure.
    EXPECT_FALSE(withoutAnchor.show());
}

TEST_F(PopupsTest, DropDownLinesUpWithTheLeadingEdgeInRightToLeft)
{
    window.setLayoutDirection(Qt::RightToLeft);
    // The anchor's right edge is now at x 369.
    anchor->setGeometry(250, 100, 120, 40);
    DropDown dropDown;
    dropDown.setAnchorView(anchor);
    dropDown.setWidth(200);
    dropDown.setDataSource({QStringLiteral("a")});
    ASSERT_TRUE(dropDown.show());
    auto *list = window.findChild<QListWidget *>(QStringLiteral("dropDownList"));
    ASSERT_NE(list, nullptr);
    // In right-to-left the list lines up on its right edge, so a 200-wide list spans x 170 to 369.
    EXPECT_EQ(list->geometry().right(), anchor->geometry().right());
}

TEST_F(PopupsTest, SharedAppearanceReachesOnlyDropDownsMadeAfterwards)
{
    // The shared appearance is restored from this copy at the end; EXPECT failures do not return
    // early, so the restore always runs.
    const DropDownAppearance saved = DropDown::appearance();
    DropDown before;
    // Editing the shared appearance after `before` exists must leave `before` unchanged, because
    // each drop-down copies the appearance when it is constructed.
    DropDown::appearance().backgroundColor = QColor(0x16, 0x18, 0x24);
    DropDown::appearance().cornerRadius = 10;
    DropDown after;
    EXPECT_EQ(after.ownAppearance().backgroundColor, QColor(0x16, 0x18, 0x24));
    EXPECT_EQ(after.ownAppearance().cornerRadius, 10);
    EXPECT_EQ(before.ownAppearance().backgroundColor, saved.backgroundColor);
    DropDown::appearance() = saved;
}
