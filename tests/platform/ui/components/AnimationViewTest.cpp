#include "platform/queue/ManualScheduler.h"
#include "platform/ui/components/AnimationView.h"

#include <gtest/gtest.h>

using namespace lumo::ui;

namespace {

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

class BundledAnimationTest : public ::testing::TestWithParam<const char *> {};

} // namespace

TEST_P(BundledAnimationTest, RendersNonEmptyFramesThatChangeOverTime)
{
    AnimationView view;
    ASSERT_TRUE(view.setAnimation(QString::fromLatin1(GetParam())));
    EXPECT_GT(view.frameCount(), 1);
    EXPECT_GT(view.frameRate(), 0);

    const QImage first = view.renderFrame(0, QSize(160, 160));
    const QImage middle = view.renderFrame(view.frameCount() / 4, QSize(160, 160));
    EXPECT_GT(opaquePixels(first), 200);
    EXPECT_GT(opaquePixels(middle), 200);
    EXPECT_NE(first, middle);
}

INSTANTIATE_TEST_SUITE_P(Resources, BundledAnimationTest, ::testing::Values("Loading", "ConnectionNotAvailable"));

TEST(AnimationView, PlaysAtTheFrameRateAndLoops)
{
    lumo::ManualScheduler clock;
    AnimationView view;
    ASSERT_TRUE(view.setAnimation(QStringLiteral("Loading")));
    const int frames = view.frameCount();
    view.show();
    view.play();
    clock.advance(10.5 / view.frameRate());
    EXPECT_EQ(view.currentFrame(), 10);
    clock.advance(frames / view.frameRate());
    EXPECT_EQ(view.currentFrame(), 10); // a whole loop later, back at the same frame
    EXPECT_TRUE(view.isPlaying());
}

TEST(AnimationView, OncePlayEndsOnTheLastFrameAndCallsCompletion)
{
    lumo::ManualScheduler clock;
    AnimationView view;
    ASSERT_TRUE(view.setAnimation(QStringLiteral("ConnectionNotAvailable")));
    view.show();
    view.setLoops(false);
    int completions = 0;
    view.play([&] { ++completions; });
    clock.advance(2 * view.frameCount() / view.frameRate());
    EXPECT_EQ(view.currentFrame(), view.frameCount() - 1);
    EXPECT_FALSE(view.isPlaying());
    EXPECT_EQ(completions, 1);
}

TEST(AnimationView, AHiddenViewHoldsItsFrameAndGoesOnWhenShown)
{
    lumo::ManualScheduler clock;
    AnimationView view;
    ASSERT_TRUE(view.setAnimation(QStringLiteral("Loading")));
    view.play(); // never shown yet
    clock.advance(1);
    EXPECT_EQ(view.currentFrame(), 0);
    EXPECT_TRUE(view.isPlaying());
    EXPECT_EQ(clock.pendingCount(), 0u); // nothing scheduled for a view nobody sees

    view.show();
    clock.advance(5.5 / view.frameRate());
    EXPECT_EQ(view.currentFrame(), 5);
    view.hide();
    clock.advance(1);
    EXPECT_EQ(view.currentFrame(), 5);
    view.show();
    clock.advance(1.0 / view.frameRate());
    EXPECT_EQ(view.currentFrame(), 6);
}

TEST(AnimationView, UnknownOrPathLikeNamesLoadNothing)
{
    AnimationView view;
    EXPECT_FALSE(view.setAnimation(QStringLiteral("Missing")));
    EXPECT_FALSE(view.setAnimation(QStringLiteral("../colors/colors")));
    EXPECT_FALSE(view.isLoaded());
    EXPECT_TRUE(view.renderFrame(0, QSize(50, 50)).isNull());
    view.play(); // harmless without an animation
    EXPECT_FALSE(view.isPlaying());
}
