/*
 * Tests the shared singletons that lay temporary overlays over a view: the empty-state
 * illustration with its retry button, the looping loading animation with its text line, and the
 * keyboard-height reporter. Each overlay fixture shows a 390 x 844 host and, in TearDown, hides
 * the overlay and flushes deferred deletes, because the managers are process-wide and would
 * otherwise carry widgets and delegates into the next test. The empty-state tests pin the layout
 * numbers, which delegate a retry reaches and which view a hide acts on; the loading tests pin
 * geometry, language and what survives when the views it stood in go away.
 */
#include "shell/theme/DeviceScope.h"

#include "platform/ui/components/AnimationView.h"
#include "shell/helpers/HandleKeyboardHeight.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/helpers/LottieManager.h"
#include "support/ui/ScreenTester.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using lumo::IllustrationManager;
using lumo::LottieManager;

/// A screen that hosts the empty state and counts retries.
class RetryScreen : public QObject, public lumo::IllustrationProtocol {
public:
    // Each tap on the retry button adds one, so a test can tell which screen received it.
    void didTapTryAgain() override { ++retries; }
    int retries = 0;
};

class EmptyState : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(390, 844);
        host.show();
    }
    void TearDown() override
    {
        // Hiding here as well as inside the tests keeps a failed assertion from leaving the shared
        // state attached to this host.
        IllustrationManager::shared().hide(&host);
        lumo::test::ScreenTester::flushDeletes();
    }

    // Direct children only, so the count is the overlay's top-level widgets plus any the test
    // added itself, not their nested parts.
    QList<QWidget *> children() const { return host.findChildren<QWidget *>(Qt::FindDirectChildrenOnly); }
    // Dereferences the lookup unguarded, so it is only called after show has created the named
    // widget.
    QRect frameOf(const char *name) const { return host.findChild<QWidget *>(QString::fromLatin1(name))->geometry(); }

    lumo::test::DeviceScope scope;
    QWidget host;
};

TEST_F(EmptyState, ShowThenHideLeavesTheViewAsBefore)
{
    auto *own = new QWidget(&host);
    IllustrationManager::shared().show(QStringLiteral("No internet connection"), &host);
    // One widget of the test's own plus the three the empty state adds directly under the host.
    EXPECT_EQ(children().size(), 4);
    IllustrationManager::shared().hide(&host);
    lumo::test::ScreenTester::flushDeletes();
    EXPECT_EQ(children(), QList<QWidget *>{own});
    // Nothing of the state keeps following the view's size either.
    host.resize(500, 500);
    // Counting every QObject, not only widgets, shows that nothing such as a leftover resize
    // watcher stays attached after the resize.
    EXPECT_EQ(host.findChildren<QObject *>().size(), 1);
}

TEST_F(EmptyState, PictureMessageAndButtonStackInTheMiddle)
{
    IllustrationManager::shared().show(QStringLiteral("Something wen't wrong, try again please."), &host);
    const QRect image = frameOf("illustrationImage");
    const QRect label = frameOf("illustrationLabel");
    const QRect button = frameOf("illustrationTryAgainButton");
    // The picture is centred in the host: x = (390 - 250) / 2 = 70 and its middle row is 272 + 150
    // = 422, half of 844.
    EXPECT_EQ(image, QRect(70, 272, 250, 300));
    EXPECT_EQ(label.top(), image.bottom() + 1 - 20) << "the message overlaps the picture by 20";
    EXPECT_EQ(label.height(), 40);
    EXPECT_NEAR(label.x() + label.width() / 2.0, host.width() / 2.0, 1.0);
    // The button is centred too, (390 - 100) / 2 = 145, and sits 10 below the label; bottom() is
    // inclusive, hence the + 1.
    EXPECT_EQ(button, QRect(145, label.bottom() + 1 + 10, 100, 30));

    // The state follows the view when it changes size.
    host.resize(820, 1180);
    // Recentred for 820 x 1180: (820 - 250) / 2 = 285 and 1180 / 2 - 150 = 440, with the picture's
    // size unchanged.
    EXPECT_EQ(frameOf("illustrationImage"), QRect(285, 440, 250, 300));
}

TEST_F(EmptyState, TabletButtonIsLarger)
{
    lumo::DeviceInfo::current().setUserInterfaceIdiom(lumo::InterfaceIdiom::pad);
    IllustrationManager::shared().show(QStringLiteral("x"), &host);
    // On the pad idiom the button grows from 100 x 30 to 140 x 50.
    EXPECT_EQ(frameOf("illustrationTryAgainButton").size(), QSize(140, 50));
}

TEST_F(EmptyState, RetryReachesTheLatestScreenOnlyWhileItLives)
{
    lumo::test::ScreenTester tester(&host);
    auto first = std::make_unique<RetryScreen>();
    auto second = std::make_unique<RetryScreen>();
    IllustrationManager::shared().setDelegate(first.get());
    // The second call replaces the first, so only the latest screen should receive taps.
    IllustrationManager::shared().setDelegate(second.get());
    IllustrationManager::shared().show(QStringLiteral("x"), &host);

    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    EXPECT_EQ(first->retries, 0);
    EXPECT_EQ(second->retries, 1);

    // After the screen is destroyed the manager reports no delegate at all, and the tap reaches
    // nobody rather than falling back to the earlier screen.
    second.reset(); // the screen was popped
    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    EXPECT_EQ(IllustrationManager::shared().delegate(), nullptr);
    EXPECT_EQ(first->retries, 0);
}

TEST_F(EmptyState, ShowingTwiceThenHidingLeavesNothingBehind)
{
    IllustrationManager::shared().show(QStringLiteral("first"), &host);
    // Showing again on the same view must replace the first state, not stack a second one that
    // hide would miss.
    IllustrationManager::shared().show(QStringLiteral("second"), &host);
    IllustrationManager::shared().hide(&host);
    lumo::test::ScreenTester::flushDeletes();
    EXPECT_TRUE(children().isEmpty());
}

TEST_F(EmptyState, AStateKeepsItsRetryAndCanBeHiddenAfterAnotherScreenShowedOne)
{
    // Home fails, then a pushed list fails too and is popped: home's own "Try Again!" must still
    // reach home, and home must be able to take its state away when it loads again.
    lumo::test::ScreenTester tester(&host);
    RetryScreen home;
    IllustrationManager::shared().setDelegate(&home);
    IllustrationManager::shared().show(QStringLiteral("home"), &host);
    {
        QWidget listView;
        RetryScreen list;
        IllustrationManager::shared().setDelegate(&list);
        // The list's state goes on a separate view that dies with this block together with its
        // delegate.
        IllustrationManager::shared().show(QStringLiteral("list"), &listView);
    }
    lumo::test::ScreenTester::flushDeletes();
    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    // The retry goes to home even though list was set more recently, so the retry target stays
    // with the state shown on the host.
    EXPECT_EQ(home.retries, 1);
    IllustrationManager::shared().hide(&host);
    lumo::test::ScreenTester::flushDeletes();
    EXPECT_TRUE(children().isEmpty());
}

TEST_F(EmptyState, HidingFromAnotherViewLeavesThisOneAlone)
{
    QWidget other;
    IllustrationManager::shared().show(QStringLiteral("x"), &host);
    IllustrationManager::shared().hide(&other);
    lumo::test::ScreenTester::flushDeletes();
    // The host keeps all three of its state widgets because hide acts only on the view it is
    // given.
    EXPECT_EQ(children().size(), 3);
}

// Same host setup as the empty-state tests; TearDown calls the argumentless hide, which acts on
// whatever the loading overlay last showed.
class LoadingOverlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(390, 844);
        host.show();
    }
    void TearDown() override
    {
        LottieManager::shared().hide();
        lumo::test::ScreenTester::flushDeletes();
    }
    lumo::test::DeviceScope scope;
    QWidget host;
};

TEST_F(LoadingOverlay, SameAnimationSizeOnEveryDeviceOnlyTheTextLineGrows)
{
    for (bool tablet : {false, true}) {
        lumo::DeviceInfo::current().setUserInterfaceIdiom(tablet ? lumo::InterfaceIdiom::pad
                                                                  : lumo::InterfaceIdiom::phone);
        LottieManager::shared().show(&host);
        auto *animation = LottieManager::shared().animationView();
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->animationName(), QStringLiteral("Loading"));
        EXPECT_TRUE(animation->isLoaded());
        EXPECT_TRUE(animation->loops());
        EXPECT_TRUE(animation->isPlaying());
        // The animation is a fixed 200 x 200 centred in the host: (390 - 200) / 2 = 95 and (844 -
        // 200) / 2 = 322.
        EXPECT_EQ(animation->geometry(), QRect(95, 322, 200, 200));
        const QRect text = LottieManager::shared().textLabel()->geometry();
        // The text line starts right under the animation, 322 + 200 = 522; only its height
        // differs, 30 on phone and 40 on pad.
        EXPECT_EQ(text.top(), 522);
        EXPECT_EQ(text.height(), tablet ? 40 : 30);
        LottieManager::shared().hide();
    }
}

TEST_F(LoadingOverlay, TextIsInTheCurrentLanguage)
{
    LottieManager::shared().show(&host);
    EXPECT_EQ(LottieManager::shared().textLabel()->text(), QStringLiteral("Please wait while fetching data..."));
    LottieManager::shared().hide();
    // The text is read at each show, so switching the language between two shows changes it
    // without rebuilding anything.
    lumo::Localization::shared().setLanguageCode(QStringLiteral("ar"));
    LottieManager::shared().show(&host);
    const QString arabic = LottieManager::shared().textLabel()->text();
    EXPECT_NE(arabic, QStringLiteral("Please wait while fetching data..."));
    EXPECT_FALSE(arabic.isEmpty());
}

TEST_F(LoadingOverlay, HideTakesBothOutAndTheTextLineMovesToTheNewestView)
{
    QWidget second;
    second.resize(200, 400);
    LottieManager::shared().show(&host);
    QPointer<QWidget> firstAnimation = LottieManager::shared().animationView();
    LottieManager::shared().show(&second);
    // A single text label is reused: showing on a second view moves it there.
    EXPECT_EQ(LottieManager::shared().textLabel()->parentWidget(), &second);
    // Each show makes a new animation while the old one stays in the first view.
    EXPECT_EQ(firstAnimation->parentWidget(), &host) << "an animation not taken away stays where it was";

    LottieManager::shared().hide();
    lumo::test::ScreenTester::flushDeletes();
    EXPECT_TRUE(second.findChildren<QWidget *>().isEmpty());
    // Hide empties the newest view and unparents the shared label; the first animation is left in
    // place, so the test deletes it itself.
    EXPECT_EQ(LottieManager::shared().textLabel()->parentWidget(), nullptr);
    EXPECT_TRUE(firstAnimation);
    delete firstAnimation;
}

TEST_F(LoadingOverlay, SurvivesTheViewItStoodInBeingDestroyed)
{
    {
        QWidget doomed;
        LottieManager::shared().show(&doomed);
    }
    // Destroying the view takes the animation with it, and the manager then reports no animation
    // instead of a dangling one.
    EXPECT_EQ(LottieManager::shared().animationView(), nullptr);
    LottieManager::shared().hide(); // nothing left to touch
    LottieManager::shared().show(&host);
    EXPECT_EQ(LottieManager::shared().textLabel()->parentWidget(), &host);
}

TEST(KeyboardHelper, ReportsHeightPlusTwentyOnShowAndZeroOnHide)
{
    auto &helper = lumo::HandleKeyboardHeight::shared();
    std::optional<double> reported;
    // An optional tells "never called" apart from a reported height of 0.
    helper.completion = [&](double height) { reported = height; };
    const QString key = QString::fromLatin1(lumo::kKeyboardFrameEndKey);

    helper.handleShowKeyboardWithNotification({{key, QRect(0, 500, 390, 336)}});
    // The end frame's height plus twenty: 336 + 20 = 356.
    EXPECT_EQ(reported, 356);
    helper.handleHideKeyboardWithNotification();
    EXPECT_EQ(reported, 0);

    reported.reset();
    helper.handleShowKeyboardWithNotification({});
    // Neither a missing key nor a value that is not a rectangle reaches the completion.
    helper.handleShowKeyboardWithNotification({{key, QStringLiteral("336")}});
    EXPECT_FALSE(reported.has_value()) << "no end frame, nothing reported";

    helper.completion = nullptr;
    // With no completion set, hide has nothing to call and must return quietly.
    helper.handleHideKeyboardWithNotification(); // nobody registered: nothing to call
}

} // namespace
