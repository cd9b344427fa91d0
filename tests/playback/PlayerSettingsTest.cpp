// The player settings: the default quality kept by Save, family mode and the subtitle look kept at
// once, and the subtitle look reaching the player's subtitles. Screenshots in English and Arabic.
#include "account/family/FamilyModeView.h"
#include "core/user/LanguageManager.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/components/ColorSlider.h"
#include "platform/ui/components/RadioButtonGroup.h"
#include "platform/ui/components/Stepper.h"
#include "platform/ui/components/Switch.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "playback/player/CustomControlView.h"
#include "playback/settings/MovieManager.h"
#include "playback/settings/PlayerSettingsViewController.h"
#include "playback/settings/SubtitleSettingsView.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/support/ScreenFixture.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/HexColor.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumo {
namespace {

// The store keys the tests read and write directly. Each must be the same key the settings code
// uses, or a check on a stored value finds nothing and passes or fails for the wrong reason.
const QString kQuality = QStringLiteral("quality");
const QString kChanged = QStringLiteral("isChanged");
const QString kSize = QStringLiteral("movieSubtitleFontSize");
const QString kForeground = QStringLiteral("foregroundSubtitle");
const QString kBackground = QStringLiteral("backgroundSubtitle");

// Switches the translated texts, the widget layout direction and LanguageManager's language type
// together, so a test sees one consistent language. These are shared across the process, so every
// test that switches to Arabic must switch back to "en".
void setLanguage(const QString &code)
{
    Localization::shared().setLanguageCode(code);
    ui::applyLanguageDirection(code);
    LanguageManager::shared().languageType = languageTypeForCode(code);
}

// --- Models, without widgets ------------------------------------------------------------------

TEST(PlayerSettingsViewModelTest, ItemsListLowFirstAndTheStoredPreferencePicksOne)
{
    // The checks below rely on the store starting without these keys: the invalid-QVariant case
    // and the later default readings assume nothing was stored.
    test::ScopedDefaults defaults;
    PlayerSettingsViewModel model;
    // Both lists hold the same two words in opposite orders. qualityItems, with Low first, is what
    // the screen shows, so index 0 means Low and index 1 means High.
    EXPECT_EQ(model.qualityTexts(), (QStringList{QStringLiteral("High"), QStringLiteral("Low")}));
    EXPECT_EQ(model.qualityItems(), (QStringList{QStringLiteral("Low"), QStringLiteral("High")}));

    struct Case {
        QVariant stored;
        int index;
    };
    // The cases run in order against one store, and an invalid stored value writes nothing, so
    // only the first case reads an empty store. Matching is exact: "high" in lower case and a bool
    // true both fall back to index 0, which is Low.
    for (const Case &c : {Case{QVariant(), 0}, Case{QStringLiteral("High"), 1}, Case{QStringLiteral("Low"), 0},
                          Case{QStringLiteral("high"), 0}, Case{true, 0}}) {
        if (c.stored.isValid())
            defaults.store().setValue(kQuality, c.stored);
        EXPECT_EQ(model.storedQualityIndex(), c.index) << c.stored.toString().toStdString();
    }

    // saveQuality turns the index into the item text and also sets isChanged. isChanged is reset
    // to false between the two calls to prove that the second save sets it again, rather than
    // leaving the first true in place.
    model.saveQuality(1);
    EXPECT_EQ(defaults.store().value(kQuality), QVariant(QStringLiteral("High")));
    EXPECT_EQ(defaults.store().value(kChanged), QVariant(true));
    defaults.store().setValue(kChanged, false);
    model.saveQuality(0);
    EXPECT_EQ(defaults.store().value(kQuality), QVariant(QStringLiteral("Low")));
    EXPECT_EQ(defaults.store().value(kChanged), QVariant(true));
}

TEST(PlayerSettingsViewModelTest, InArabicTheItemsAreTranslatedAndStillLowFirst)
{
    test::ScopedDefaults defaults;
    // The items are read while Arabic is active, and English is restored before any assert. A
    // failing assert therefore can't leave Arabic active for later tests.
    setLanguage(QStringLiteral("ar"));
    const QStringList items = PlayerSettingsViewModel().qualityItems();
    setLanguage(QStringLiteral("en"));
    ASSERT_EQ(items.size(), 2);
    // The translated list keeps Low first, so a stored index keeps the same meaning in either
    // language.
    EXPECT_EQ(items[0], QStringLiteral("منخفضة"));
    EXPECT_EQ(items[1], QStringLiteral("عالية"));
}

TEST(SubtitleSettingsViewModelTest, SizesAreWrittenWithAFractionAndKeptWithinTheChoosableOnes)
{
    test::ScopedDefaults defaults;
    SubtitleSettingsViewModel model;
    // The text always shows one fractional digit, so a whole size such as 24 is written "24.0".
    EXPECT_EQ(model.fontSizeText(), QStringLiteral("Font size: 24.0")) << "nothing stored reads 24";

    struct Case {
        double asked;
        double stored;
        const char *text;
    };
    // Traced: 40 is clamped to the maximum of 32, 3 is raised to the minimum of 12, and NaN is
    // replaced by the default of 24. 24.5 is stored as given, so fractional sizes are not rounded.
    for (const Case &c : {Case{25, 25, "25.0"}, Case{24.5, 24.5, "24.5"}, Case{12, 12, "12.0"}, Case{40, 32, "32.0"},
                          Case{3, 12, "12.0"}, Case{std::numeric_limits<double>::quiet_NaN(), 24, "24.0"}}) {
        model.setFontSize(c.asked);
        EXPECT_EQ(defaults.store().value(kSize).toDouble(), c.stored) << c.asked;
        EXPECT_EQ(model.fontSizeText(), QStringLiteral("Font size: ") + QString::fromLatin1(c.text)) << c.asked;
    }

    // A size written by something else is read within bounds too; a text reads as the default.
    defaults.store().setValue(kSize, 90.0);
    // style() reads the store afresh. The model's last write was 24, from the NaN case, yet after
    // a direct write of 90 it reads the clamped 32.
    EXPECT_EQ(model.style().fontSize, 32);
    defaults.store().setValue(kSize, QStringLiteral("30"));
    EXPECT_EQ(model.style().fontSize, 24);
}

TEST(SubtitleSettingsViewModelTest, ColoursAreStoredAsSixLowerCaseDigitsAndReadOpaque)
{
    test::ScopedDefaults defaults;
    SubtitleSettingsViewModel model;
    // With no colour stored, style() carries no foreground and no background, and the player keeps
    // its own colours.
    EXPECT_FALSE(model.style().foreground);
    EXPECT_FALSE(model.style().background);

    // The alpha of 40 is dropped on write: the colour is stored as "#ab00ff" and read back fully
    // opaque.
    model.setForegroundColor(QColor(0xAB, 0x00, 0xFF, 40));
    model.setBackgroundColor(QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(defaults.store().value(kForeground), QVariant(QStringLiteral("#ab00ff"))) << "no alpha is kept";
    EXPECT_EQ(defaults.store().value(kBackground), QVariant(QStringLiteral("#102030")));
    EXPECT_EQ(model.style().foreground, QColor(0xab, 0x00, 0xff)) << "drawn opaque";
    EXPECT_EQ(model.style().background, QColor(0x10, 0x20, 0x30));

    // An unparsable stored string reads as black, not as no colour, so a bad value still styles
    // the subtitles.
    defaults.store().setValue(kForeground, QStringLiteral("not a colour"));
    EXPECT_EQ(model.style().foreground, QColor(Qt::black));
}

TEST(SubtitleSizeButtonsTest, StepFromTheDrawnSizeWhateverIsStored)
{
    test::ScopedDefaults defaults;
    struct Case {
        QVariant stored;
        int step;
        double expected;
    };
    // The player's buttons step from the size as it is read, not from the raw stored value. 90
    // reads as 32, so minus gives 31 and plus stays at 32. "big" and NaN read as 24, giving 25 and
    // 23. 12 cannot go lower and 32 cannot go higher.
    for (const Case &c : {Case{90.0, -1, 31}, Case{90.0, 1, 32}, Case{QStringLiteral("big"), 1, 25},
                          Case{std::numeric_limits<double>::quiet_NaN(), -1, 23}, Case{12.0, -1, 12},
                          Case{32.0, 1, 32}}) {
        defaults.store().setValue(kSize, c.stored);
        // A new control view is built for each case, so no view state carries over from the
        // previous case.
        CustomControlView controls;
        c.step > 0 ? controls.increaseSubtitleFontSize() : controls.decreaseSubtitleFontSize();
        EXPECT_EQ(defaults.store().value(kSize).toDouble(), c.expected) << c.stored.toString().toStdString();
        // The player's subtitle label is redrawn at once, at qtPointSize of the new stored size.
        EXPECT_EQ(controls.subtitleLabel->font().pointSizeF(), qtPointSize(c.expected));
    }
}

// --- The screen -------------------------------------------------------------------------------

class PlayerSettingsScreenTest : public test::ScreenFixture {
protected:
    // Pushes without animation and settles, so the widgets are laid out before the test taps or
    // measures them.
    PlayerSettingsViewController *open()
    {
        auto *screen = new PlayerSettingsViewController;
        nav->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Pops without animation and settles, so checks on what leaving the screen did run after it
    // has finished.
    void close()
    {
        nav->popViewController(false);
        settle();
    }
    /// Clicks the slider `share` of the way along from its left edge.
    void pick(ui::ColorSlider *slider, double share)
    {
        // Clicks at mid-height, at share times the width from the left edge in the slider's own
        // coordinates. For example, a share of 0.02 on a 300-pixel slider clicks at x = 6.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(int(slider->width() * share), slider->height() / 2));
    }
    DefaultsStore &store() { return defaults.store(); }
};

TEST_F(PlayerSettingsScreenTest, TheQualityIsKeptOnlyBySaveWhichMarksItForTheNextPlayer)
{
    // The store starts empty in this fixture, which the first checks after close rely on.
    PlayerSettingsViewController *screen = open();
    EXPECT_EQ(navigationTitleLabel(nav)->property("text").toString(), QStringLiteral("Player Settings"));
    ui::RadioButtonGroup *group = screen->movieQualityOptionView()->groupRadioButtons();
    EXPECT_EQ(group->titles(), (QStringList{QStringLiteral("Low"), QStringLiteral("High")}));
    EXPECT_EQ(group->selectedIndex(), 0) << "no stored preference opens on low";
    // A tap on the item that is already selected leaves it selected rather than clearing the
    // group.
    ASSERT_TRUE(tester.tap(QStringLiteral("lowQualityButton")));
    EXPECT_EQ(group->selectedIndex(), 0) << "a tap on the chosen item keeps it";

    ASSERT_TRUE(tester.tap(QStringLiteral("highQualityButton")));
    EXPECT_EQ(group->selectedIndex(), 1);
    // Choosing High only changes the screen; this close shows that nothing reached either key.
    close();
    EXPECT_FALSE(store().value(kQuality).isValid()) << "leaving without Save stores nothing";
    EXPECT_FALSE(store().value(kChanged).isValid());

    screen = open();
    // After an unsaved change, the screen reopens on Low, so the selection is not remembered
    // anywhere but the store.
    EXPECT_EQ(screen->movieQualityOptionView()->groupRadioButtons()->selectedIndex(), 0);
    ASSERT_TRUE(tester.tap(QStringLiteral("highQualityButton")));
    ASSERT_TRUE(tester.tap(QStringLiteral("savePlayerSettingsButton")));
    EXPECT_EQ(store().value(kQuality), QVariant(QStringLiteral("High")));
    EXPECT_EQ(store().value(kChanged), QVariant(true));
    EXPECT_EQ(nav->topViewController(), screen) << "Save leaves the screen open";
    close();

    screen = open();
    EXPECT_EQ(screen->movieQualityOptionView()->groupRadioButtons()->selectedIndex(), 1) << "opens on the saved one";
    // isChanged is cleared so the check after Save shows that this save set it again.
    store().setValue(kChanged, false);
    ASSERT_TRUE(tester.tap(QStringLiteral("lowQualityButton")));
    ASSERT_TRUE(tester.tap(QStringLiteral("savePlayerSettingsButton")));
    EXPECT_EQ(store().value(kQuality), QVariant(QStringLiteral("Low")));
    EXPECT_EQ(store().value(kChanged), QVariant(true));
}

TEST_F(PlayerSettingsScreenTest, FamilyModeAndTheSubtitleLookAreKeptAtOnceAndSaveLeavesThem)
{
    open();
    // The family switch and the size plus button write to the store at once, without Save.
    // "isScissor" is the key the family switch writes.
    ASSERT_TRUE(tester.tap(QStringLiteral("familyModeSwitch")));
    ASSERT_TRUE(tester.tap(QStringLiteral("fontSizePlusButton")));
    EXPECT_EQ(store().value(QStringLiteral("isScissor")), QVariant(true));
    EXPECT_EQ(store().value(kSize).toDouble(), 25);
    close();
    EXPECT_EQ(store().value(QStringLiteral("isScissor")), QVariant(true)) << "kept without Save";

    PlayerSettingsViewController *screen = open();
    EXPECT_TRUE(screen->familyModeView()->familyModeSwitch()->isChecked());
    EXPECT_EQ(screen->subTitleSettingsView()->fontSizeStepper()->value(), 25);
    // Save after reopening leaves both values as they are, and it writes no foreground colour when
    // none was picked.
    ASSERT_TRUE(tester.tap(QStringLiteral("savePlayerSettingsButton")));
    EXPECT_EQ(store().value(QStringLiteral("isScissor")), QVariant(true));
    EXPECT_EQ(store().value(kSize).toDouble(), 25);
    EXPECT_FALSE(store().value(kForeground).isValid());
}

TEST_F(PlayerSettingsScreenTest, TheStepperStoresEachStepAndStopsAtTwelveAndThirtyTwo)
{
    struct Case {
        QVariant stored;
        int plus, minus;
        double expected;
        bool plusEnabled, minusEnabled;
    };
    // Traced: an empty store starts at 24, so plus gives 25 and minus gives 23. From 31, three
    // pluses stop at 32 and disable plus. From 13, three minuses stop at 12 and disable minus.
    // "big" reads as 24, so plus gives 25.
    for (const Case &c : {Case{QVariant(), 1, 0, 25, true, true}, Case{QVariant(), 0, 1, 23, true, true},
                          Case{31.0, 3, 0, 32, false, true}, Case{13.0, 0, 3, 12, true, false},
                          Case{QStringLiteral("big"), 1, 0, 25, true, true}}) {
        const std::string name = c.stored.toString().toStdString();
        // The key is removed first; otherwise a case with nothing stored would see the previous
        // case's size.
        store().remove(kSize);
        if (c.stored.isValid())
            store().setValue(kSize, c.stored);
        SubtitleSettingsView *block = open()->subTitleSettingsView();
        // The start is the value SubtitleStyle::stored() reads, so the label and preview are
        // checked against the clamped or default reading, not the raw stored value.
        const double start = SubtitleStyle::stored().fontSize;
        EXPECT_EQ(block->fontSizeLabel()->text(), QStringLiteral("Font size: ") + SubtitleSettingsViewModel::pointsText(start));
        EXPECT_EQ(block->previewLabel()->font().pointSizeF(), qtPointSize(start)) << name;
        // Tap results are not asserted here, because taps past a limit hit a disabled button.
        for (int k = 0; k < c.plus; ++k)
            tester.tap(QStringLiteral("fontSizePlusButton"));
        for (int k = 0; k < c.minus; ++k)
            tester.tap(QStringLiteral("fontSizeMinusButton"));
        EXPECT_EQ(store().value(kSize).toDouble(), c.expected) << name;
        EXPECT_EQ(block->fontSizeLabel()->text(),
                  QStringLiteral("Font size: ") + SubtitleSettingsViewModel::pointsText(c.expected))
            << name;
        EXPECT_EQ(block->previewLabel()->font().pointSizeF(), qtPointSize(c.expected)) << name;
        EXPECT_EQ(block->fontSizeStepper()->incrementButton()->isEnabled(), c.plusEnabled) << name;
        EXPECT_EQ(block->fontSizeStepper()->decrementButton()->isEnabled(), c.minusEnabled) << name;
        close();
    }
}

TEST_F(PlayerSettingsScreenTest, PickedColoursAreStoredRestyleThePreviewAndReachThePlayersSubtitles)
{
    SubtitleSettingsView *block = open()->subTitleSettingsView();
    QLabel *preview = block->previewLabel();
    // With nothing picked, the preview draws its text in the app's white colour and paints no
    // background.
    EXPECT_EQ(preview->palette().color(QPalette::WindowText), appColor(AppColor::white));
    EXPECT_FALSE(preview->autoFillBackground()) << "no background picked: the preview's stays clear";
    {
        // This view is scoped so it is destroyed before any pick, and so it shows the player's own
        // look.
        CustomControlView untouched;
        EXPECT_EQ(untouched.subtitleLabel->palette().color(QPalette::WindowText), QColor(Qt::white))
            << "nothing picked: the player keeps its own colours";
    }

    // Only the format of the 0.35 colour is checked. 0.02 sits at the leading end of the slider,
    // which the test expects to give white.
    pick(block->foregroundColorSlider(), 0.35);
    pick(block->backgroundColorSlider(), 0.02);
    // The minus tap takes the size from 24 to 23, so the player built below is also checked for
    // size.
    ASSERT_TRUE(tester.tap(QStringLiteral("fontSizeMinusButton")));
    const QRegularExpression sixDigits(QStringLiteral("^#[0-9a-f]{6}$"));
    const QString foreground = store().value(kForeground).toString();
    const QString background = store().value(kBackground).toString();
    EXPECT_TRUE(sixDigits.match(foreground).hasMatch()) << foreground.toStdString();
    // The stored text is exactly hexString of the slider's current colour.
    EXPECT_EQ(foreground, hexString(block->foregroundColorSlider()->color()));
    EXPECT_EQ(background, QStringLiteral("#ffffff")) << "the leading end is white";
    EXPECT_EQ(preview->palette().color(QPalette::WindowText), colorFromHexString(foreground));
    // A picked background turns on autoFillBackground, so the Window colour is actually painted
    // behind the text.
    EXPECT_TRUE(preview->autoFillBackground());
    EXPECT_EQ(preview->palette().color(QPalette::Window), QColor(Qt::white));

    // The next player draws its subtitles in the same look.
    CustomControlView player;
    // This player is built after the picks and takes its colours and size from the store.
    EXPECT_EQ(player.subtitleLabel->palette().color(QPalette::WindowText), colorFromHexString(foreground));
    EXPECT_EQ(player.subtitleLabel->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(player.subtitleLabel->font().pointSizeF(), qtPointSize(23));
    // The player and the preview are drawn at the same point size.
    EXPECT_EQ(player.subtitleLabel->font().pointSizeF(), preview->font().pointSizeF());
    close();

    // Reopened, the sliders sit on the stored colours and moving nothing stores nothing new.
    block = open()->subTitleSettingsView();
    // On reopening, the sliders are set from the stored colours; the background slider is back on
    // white.
    EXPECT_EQ(hexString(block->foregroundColorSlider()->color()), foreground);
    EXPECT_EQ(block->backgroundColorSlider()->color(), QColor(Qt::white));
    // Opening the screen again does not rewrite the stored foreground.
    EXPECT_EQ(store().value(kForeground).toString(), foreground);
}

// --- Screenshots ------------------------------------------------------------------------------

class PlayerSettingsScreenshots : public PlayerSettingsScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    // Runs the base teardown first, then restores English, so the "ar" instance does not leave
    // right-to-left text and layout to later tests.
    void TearDown() override
    {
        PlayerSettingsScreenTest::TearDown();
        setLanguage(QStringLiteral("en"));
    }
};

TEST_P(PlayerSettingsScreenshots, BlocksFitDoNotOverlapAndMirror)
{
    const QString code = QString::fromLatin1(GetParam());
    setLanguage(code);
    // The fixture's window is rebuilt after the language switch, so the screen is created under
    // the new language.
    rebuildWindow();
    const bool rtl = code == QStringLiteral("ar");
    // Fixed colours give both language screenshots the same subtitle look.
    store().setValue(kForeground, QStringLiteral("#ffd60a"));
    store().setValue(kBackground, QStringLiteral("#1c2a4a"));

    PlayerSettingsViewController *screen = open();
    QWidget *root = screen->view();
    EXPECT_EQ(root->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
    const QStringList items = screen->movieQualityOptionView()->groupRadioButtons()->titles();
    EXPECT_EQ(items, rtl ? (QStringList{QStringLiteral("منخفضة"), QStringLiteral("عالية")})
                         : (QStringList{QStringLiteral("Low"), QStringLiteral("High")}));

    // The three blocks follow each other inside the scroll view, above Save.
    const auto inRoot = [root](QWidget *w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
    const QRect quality = inRoot(screen->movieQualityOptionView());
    const QRect family = inRoot(screen->familyModeView());
    const QRect subtitles = inRoot(screen->subTitleSettingsView());
    const QRect save = inRoot(screen->saveButton());
    // QRect::bottom is top + height − 1, so EXPECT_LE accepts blocks that touch with no gap, while
    // any overlap fails.
    EXPECT_LE(quality.bottom(), family.top());
    EXPECT_LE(family.bottom(), subtitles.top());
    EXPECT_LE(subtitles.bottom(), screen->scrollView()->geometry().bottom());
    // The scroll view must end strictly above Save, and Save must lie fully inside the root.
    EXPECT_LT(screen->scrollView()->geometry().bottom(), save.top());
    EXPECT_TRUE(root->rect().contains(save));

    // Every text is whole in its label.
    SubtitleSettingsView *block = screen->subTitleSettingsView();
    for (QLabel *label : {static_cast<QLabel *>(block->previewLabel()), static_cast<QLabel *>(block->fontSizeLabel()),
                          static_cast<QLabel *>(block->foregroundColorLabel()),
                          static_cast<QLabel *>(block->backgroundColorLabel())}) {
        // Checks that no label clips its text, in width against the contents rect and in height
        // against the tight bounds of the text.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << label->objectName().toStdString();
        EXPECT_LE(label->fontMetrics().tightBoundingRect(label->text()).height(), label->height())
            << label->objectName().toStdString();
    }
    QLabel *title = screen->movieQualityOptionView()->titleLabel();
    // The wrapped quality title gets at least the height it needs at its current width.
    EXPECT_GE(title->height(), title->heightForWidth(title->width()));

    // Leading and trailing swap sides right to left; the stepper's minus stays on the left.
    const QRect sizeLabel = inRoot(block->fontSizeLabel());
    const QRect stepper = inRoot(block->fontSizeStepper());
    // The label's centre lies right of the stepper's only when right to left, so leading and
    // trailing swap sides.
    EXPECT_EQ(sizeLabel.center().x() > stepper.center().x(), rtl);
    const QRect familyTitle = inRoot(screen->familyModeView()->titleLabel());
    const QRect familySwitch = inRoot(screen->familyModeView()->familyModeSwitch());
    EXPECT_EQ(familyTitle.center().x() > familySwitch.center().x(), rtl);
    // Holds in both directions: the stepper keeps minus left of plus.
    EXPECT_LT(block->fontSizeStepper()->decrementButton()->x(), block->fontSizeStepper()->incrementButton()->x());

    // Each language writes its own screenshot, named after its code.
    EXPECT_FALSE(tester.screenshot(QStringLiteral("player_settings_") + code).isEmpty());
}

// Runs the screenshot test once for English and once for Arabic.
INSTANTIATE_TEST_SUITE_P(Languages, PlayerSettingsScreenshots, ::testing::Values("en", "ar"));

} // namespace
} // namespace lumo
