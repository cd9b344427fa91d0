/*
 * Checks the progress overlay: while shown it covers its host and swallows clicks, timed dismissal
 * fades out before running its completion exactly once, the indicator spins only when
 * indeterminate, and the overlay stays above children added later. The fixture counts clicks on a
 * button at (10, 10, 120, 40). The clicks are sent through the host's window, so whichever widget
 * is on top at that point receives them.
 */
#include "platform/queue/ManualScheduler.h"
#include "platform/ui/components/ProgressOverlay.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

using namespace lumo::ui;

namespace {

class ProgressOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(390, 844);
        button = new QPushButton(QStringLiteral("Tap"), &host);
        button->setGeometry(10, 10, 120, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++taps; });
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    /// Clicks through the window, so hit testing decides who gets the click.
    void tapButtonThroughWindow()
    {
        // The host is the top-level widget, so the button's geometry in host coordinates is also
        // its position in the window.
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    }

    lumo::ManualScheduler clock;
    QWidget host;
    QPushButton *button = nullptr;
    int taps = 0;
};

} // namespace

TEST_F(ProgressOverlayTest, BlocksTouchesWhileShownAndNotAfterDismissal)
{
    // Baseline: with nothing covering the button, a click reaches it.
    tapButtonThroughWindow();
    ASSERT_EQ(taps, 1);

    ProgressOverlay overlay;
    overlay.setIndicator(ProgressOverlay::Indicator::Indeterminate);
    overlay.setText(QStringLiteral("Loading..."));
    overlay.showIn(&host);
    // One second covers the overlay's show animation.
    clock.advance(1.0);
    // The overlay fills the host: (0, 0, 390, 844).
    EXPECT_EQ(overlay.geometry(), host.rect());
    tapButtonThroughWindow();
    EXPECT_EQ(taps, 1);

    // Dismissed with false, the overlay stops taking clicks without any clock advance before the
    // next tap.
    overlay.dismiss(false);
    tapButtonThroughWindow();
    EXPECT_EQ(taps, 2);
}

TEST_F(ProgressOverlayTest, LetsTouchesThroughWhenAskedTo)
{
    ProgressOverlay overlay;
    overlay.setBlocksTouches(false);
    // Even while shown, an overlay with blocking turned off lets the click reach the button.
    overlay.showIn(&host, false);
    tapButtonThroughWindow();
    EXPECT_EQ(taps, 1);
}

TEST_F(ProgressOverlayTest, DismissesAfterTheDelayThenRunsCompletionOnce)
{
    ProgressOverlay overlay;
    overlay.showIn(&host);
    // The indicator and texts change while the overlay is already shown.
    overlay.setIndicator(ProgressOverlay::Indicator::Error);
    overlay.setText(QStringLiteral("Error"));
    overlay.setDetailText(QStringLiteral("Server error"));
    int completions = 0;
    // Two-second delay, animated, with a completion that counts its calls.
    overlay.dismissAfter(2.0, true, [&] { ++completions; });

    // 1.9 s is still inside the two-second delay.
    clock.advance(1.9);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ(completions, 0);

    clock.advance(0.1); // the delay is over: the fade starts, completion waits for its end
    EXPECT_FALSE(overlay.isShown());
    EXPECT_EQ(completions, 0);

    // The fade plus a margin: the overlay is hidden and the completion has run once.
    clock.advance(ProgressOverlay::kFadeDuration + 0.1);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(completions, 1);

    // Ten more seconds must not call the completion again.
    clock.advance(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(ProgressOverlayTest, DelayedDismissalOfAnOverlayNotShownDoesNothing)
{
    ProgressOverlay neverShown;
    int completions = 0;
    neverShown.dismissAfter(2.0, true, [&] { ++completions; });
    // Three seconds passes the two-second delay, but an overlay that was never shown runs no
    // completion.
    clock.advance(3);
    EXPECT_EQ(completions, 0);

    ProgressOverlay dismissedMeanwhile;
    dismissedMeanwhile.showIn(&host, false);
    dismissedMeanwhile.dismissAfter(2.0, true, [&] { ++completions; });
    clock.advance(1);
    // Dismissing by hand at 1 s must cancel the pending delayed dismissal, so its completion never
    // runs, even after the delay would have expired.
    dismissedMeanwhile.dismiss(false);
    clock.advance(3);
    EXPECT_EQ(completions, 0);
}

TEST_F(ProgressOverlayTest, SpinsOnlyWhileIndeterminate)
{
    ProgressOverlay overlay;
    overlay.showIn(&host, false);
    // The indicator is found by object name among the overlay's children.
    auto *indicator = overlay.findChild<ProgressIndicator *>(QStringLiteral("progressOverlayIndicator"));
    ASSERT_NE(indicator, nullptr);
    const int before = indicator->angle();
    clock.advance(0.2);
    // The angle is read again after 0.2 s of test clock; an indeterminate indicator must have
    // moved.
    EXPECT_NE(indicator->angle(), before);

    // Switching to Success stops the spin, so the angle stays fixed for the next half second.
    overlay.setIndicator(ProgressOverlay::Indicator::Success);
    const int stopped = indicator->angle();
    clock.advance(0.5);
    EXPECT_EQ(indicator->angle(), stopped);
}

TEST_F(ProgressOverlayTest, StaysAboveViewsAddedToTheHostLater)
{
    ProgressOverlay overlay;
    overlay.showIn(&host, false);
    auto *late = new QPushButton(QStringLiteral("late"), &host);
    // Same place as the button and added later, so without restacking it would sit above both the
    // button and the overlay.
    late->setGeometry(button->geometry());
    late->show();
    int lateTaps = 0;
    QObject::connect(late, &QPushButton::clicked, [&] { ++lateTaps; });
    // Lets events posted by adding the child be handled before the tap, so the overlay can react
    // to it.
    QCoreApplication::processEvents();
    tapButtonThroughWindow();
    EXPECT_EQ(lateTaps, 0);
    // Neither button gets the click, so the overlay is still on top.
    EXPECT_EQ(taps, 0);
}
