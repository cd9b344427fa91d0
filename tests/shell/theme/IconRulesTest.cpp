/*
 * Checks two sets of helpers: those that adapt icons to right-to-left languages, and those that
 * tint the scissor and subtitle buttons from the playback preferences. Icons are compared pixel by
 * pixel, rendered at 48 by 48 and converted to ARGB32, so two images compare equal only when their
 * content matches. Every language other than English, Kurdish included, counts as mirrored here.
 * This differs from the font rule, where only Arabic switches the face.
 */
#include "shell/theme/DeviceScope.h"

#include "platform/ui/assets/Assets.h"
#include "playback/settings/MovieManager.h"
#include "shell/theme/IconRules.h"
#include "shell/widgets/LumoDoruduButton.h"

#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

using lumo::AppColor;
using lumo::LumoDoruduButtonWithIcon;

LumoDoruduButtonWithIcon *iconButton(const char *image = "back")
{
    return new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QString::fromLatin1(image), true, false,
                                        QRect(0, 0, 48, 48), 0);
}

// Returns the icon as set on the button, which for the seek buttons shows which asset was chosen.
// renderedImage, used below, is what the icon button actually draws, with any turn included.
QImage iconImage(const QAbstractButton &button)
{
    return button.icon().pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage assetImage(const char *name)
{
    return lumo::ui::namedIcon(QString::fromLatin1(name)).pixmap(QSize(48, 48)).toImage().convertToFormat(
        QImage::Format_ARGB32);
}

class RightToLeftRules : public ::testing::TestWithParam<const char *> {};

TEST_P(RightToLeftRules, ArrowsTurnAndSeekImagesSwapOnlyOutsideEnglish)
{
    const QString language = QString::fromLatin1(GetParam());
    // Only "en" stays unmirrored; "ar" and "ku" both expect the turn and the swap.
    const bool mirrored = language != QLatin1String("en");
    lumo::test::DeviceScope scope(language);

    std::unique_ptr<LumoDoruduButtonWithIcon> arrow(iconButton());
    const QImage upright = arrow->renderedImage(QSize(48, 48)).convertToFormat(QImage::Format_ARGB32);
    lumo::rotateForRightToLeftLanguage(arrow.get());
    lumo::rotateForRightToLeftLanguage(arrow.get()); // a state, not a step: twice is still half a turn
    EXPECT_EQ(arrow->isTurnedHalf(), mirrored);
    const QImage drawn = arrow->renderedImage(QSize(48, 48)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(drawn == upright, !mirrored);
    if (mirrored) {
        // The mirrored drawing must be exactly the upright drawing rotated by 180 degrees.
        EXPECT_EQ(drawn, upright.transformed(QTransform().rotate(180)).convertToFormat(QImage::Format_ARGB32));
    }

    std::unique_ptr<LumoDoruduButtonWithIcon> forward(iconButton("play"));
    std::unique_ptr<LumoDoruduButtonWithIcon> back(iconButton("play"));
    // In a mirrored language the forward button gets the minus10 image and the back button gets
    // plus10. In English the helper leaves the existing play icon in place.
    lumo::setSeekButtonImageForRightToLeft(forward.get(), true);
    lumo::setSeekButtonImageForRightToLeft(back.get(), false);
    if (mirrored) {
        EXPECT_EQ(iconImage(*forward), assetImage("minus10"));
        EXPECT_EQ(iconImage(*back), assetImage("plus10"));
    } else {
        EXPECT_EQ(iconImage(*forward), assetImage("play"));
        EXPECT_EQ(iconImage(*back), assetImage("play"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RightToLeftRules, ::testing::Values("en", "ar", "ku"),
                         [](const auto &info) { return std::string(info.param); });

// On a plain QToolButton the turn is applied to the icon itself. The second call must not turn it
// back, so the result is still the upright icon rotated by 180 degrees.
TEST(RightToLeftRules, PlainButtonsGetATurnedIconOnce)
{
    lumo::test::DeviceScope scope(QStringLiteral("ar"));
    QToolButton button;
    button.setIconSize(QSize(48, 48));
    button.setIcon(lumo::ui::namedIcon(QStringLiteral("back")));
    const QImage upright = iconImage(button);
    lumo::rotateForRightToLeftLanguage(&button);
    lumo::rotateForRightToLeftLanguage(&button);
    EXPECT_EQ(iconImage(button), upright.transformed(QTransform().rotate(180)));
}

TEST(PreferenceTints, FollowThePreferenceEachTimeTheyAreCalled)
{
    // The scope gives the test a fresh defaults store, so both preferences start unset.
    lumo::test::DeviceScope scope;
    std::unique_ptr<LumoDoruduButtonWithIcon> scissor(iconButton());
    std::unique_ptr<LumoDoruduButtonWithIcon> subtitle(iconButton());
    const QColor white = lumo::appColor(AppColor::white);
    const QColor orange = lumo::appColor(AppColor::orange);

    // Unset preferences read as off.
    lumo::updateScissorTint(scissor.get());
    lumo::updateSubtitleTint(subtitle.get());
    EXPECT_EQ(scissor->tintColor(), white);
    EXPECT_EQ(subtitle->tintColor(), white);

    lumo::MovieManager::shared().setIsScissor(true);
    EXPECT_EQ(scissor->tintColor(), white) << "the tint is read when called, not observed";
    lumo::updateScissorTint(scissor.get());
    lumo::updateSubtitleTint(subtitle.get());
    EXPECT_EQ(scissor->tintColor(), orange);
    EXPECT_EQ(subtitle->tintColor(), white);

    // A flag stored as text is not a flag.
    scope.defaults().setValue(QStringLiteral("isSubtitleEnabled"), QStringLiteral("true"));
    lumo::updateSubtitleTint(subtitle.get());
    EXPECT_EQ(subtitle->tintColor(), white);
    // Only the typed setter on MovieManager turns the subtitle tint orange.
    lumo::MovieManager::shared().setIsSubtitleEnabled(true);
    lumo::updateSubtitleTint(subtitle.get());
    EXPECT_EQ(subtitle->tintColor(), orange);
}

} // namespace
