/*
 * Tests the language support: translation tables keyed by English text, mapping of language codes
 * to locales and layout directions, and mirroring or rotating directional images. It also tests
 * lookups of named colours, SVG images, icons and font aliases. The installed language is global
 * state. The parameterised fixture reinstalls English after each case, and the other tests that
 * change the language end by switching back to English.
 */
#include "platform/ui/assets/Assets.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "platform/ui/rtl/Translations.h"

#include <gtest/gtest.h>

#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

using namespace lumo::ui;

namespace {

// One case: language code, English key and the expected text, the last two as UTF-8.
struct TranslationCase {
    const char *language;
    const char *english;
    const char *expected;
};

class TranslationTest : public ::testing::TestWithParam<TranslationCase> {
protected:
    // Keeps a case's language from leaking into later tests.
    void TearDown() override { installTranslations(QStringLiteral("en")); }
};

} // namespace

TEST_P(TranslationTest, GivesTheTextOfTheLanguageForAnEnglishKey)
{
    const TranslationCase &c = GetParam();
    // Codes are plain ASCII, while texts are decoded as UTF-8 because they contain non-Latin
    // script.
    ASSERT_TRUE(installTranslations(QString::fromLatin1(c.language)));
    EXPECT_EQ(localizedText(QString::fromUtf8(c.english)), QString::fromUtf8(c.expected));
    EXPECT_EQ(installedTranslationLanguage(), QString::fromLatin1(c.language));
}

// The name generator turns each case into a name such as ar_0 or ku_3 from its language and
// position, since test names may only hold letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, TranslationTest,
    ::testing::Values(TranslationCase{"ar", "Cancel", "إلغاء"},
        TranslationCase{"ar", "Please wait while fetching data...", "يرجى الانتظار أثناء جلب البيانات..."},
        TranslationCase{"ku", "Cancel", "هەڵوەشاندنەوە"},
        TranslationCase{"ku", "No internet connection", "پەیوەندی ئینتەرنێت نییە"},
        TranslationCase{"en", "Cancel", "Cancel"}),
    [](const auto &info) { return std::string(info.param.language) + "_" + std::to_string(info.index); });

TEST(Translations, SwitchingLanguageReplacesTheTableAndUnknownKeysStayEnglish)
{
    ASSERT_TRUE(installTranslations(QStringLiteral("ar")));
    // Installing a second language replaces the first table entirely, so lookups come from the
    // Kurdish table only.
    ASSERT_TRUE(installTranslations(QStringLiteral("ku")));
    EXPECT_EQ(localizedText(QStringLiteral("OK")), QStringLiteral("باشە"));
    // A key missing from the table comes back unchanged, in English.
    EXPECT_EQ(localizedText(QStringLiteral("A text nobody translated")), QStringLiteral("A text nobody translated"));

    // A language without a table is refused and leaves the current one in force.
    EXPECT_FALSE(installTranslations(QStringLiteral("fr")));
    // A code shaped like a relative path is refused like any code that has no table.
    EXPECT_FALSE(installTranslations(QStringLiteral("../ar")));
    // Both refusals leave the Kurdish table in place.
    EXPECT_EQ(installedTranslationLanguage(), QStringLiteral("ku"));
    EXPECT_EQ(localizedText(QStringLiteral("OK")), QStringLiteral("باشە"));

    // English restores identity lookups and leaves later tests in English.
    ASSERT_TRUE(installTranslations(QStringLiteral("en")));
    EXPECT_EQ(localizedText(QStringLiteral("OK")), QStringLiteral("OK"));
}

TEST(Translations, KurdishIsSoraniRightToLeft)
{
    // The ku code maps to the Central Kurdish locale, which is written right to left.
    EXPECT_EQ(localeForLanguage(QStringLiteral("ku")).language(), QLocale::CentralKurdish);
    EXPECT_EQ(localeForLanguage(QStringLiteral("ku")).textDirection(), Qt::RightToLeft);
    EXPECT_EQ(localeForLanguage(QStringLiteral("ar")).textDirection(), Qt::RightToLeft);
    EXPECT_EQ(localeForLanguage(QStringLiteral("en")).textDirection(), Qt::LeftToRight);
}

TEST(LayoutDirection, ArabicAndKurdishMirrorTheLayout)
{
    EXPECT_EQ(layoutDirectionForLanguage(QStringLiteral("ar")), Qt::RightToLeft);
    EXPECT_EQ(layoutDirectionForLanguage(QStringLiteral("ku")), Qt::RightToLeft);
    EXPECT_EQ(layoutDirectionForLanguage(QStringLiteral("en")), Qt::LeftToRight);

    QWidget row;
    row.resize(200, 40);
    auto *layout = new QHBoxLayout(&row);
    // Two labels in a horizontal layout, in reading order.
    auto *first = new QLabel(QStringLiteral("first"), &row);
    auto *second = new QLabel(QStringLiteral("second"), &row);
    layout->addWidget(first);
    layout->addWidget(second);

    // The row sets no direction of its own, so it must pick up the change through inheritance from
    // the application.
    applyLanguageDirection(QStringLiteral("ar"));
    // activate re-runs the layout at once, so positions reflect the new direction.
    layout->activate();
    // Right to left puts the first label to the right of the second.
    EXPECT_GT(first->x(), second->x());

    applyLanguageDirection(QStringLiteral("en"));
    layout->activate();
    EXPECT_LT(first->x(), second->x());
}

TEST(LayoutDirection, DirectionalImagesFlipOnlyInRightToLeftLanguages)
{
    // A 4 by 1 image with red only at x 0; a horizontal mirror moves it to x 3.
    QImage arrow(4, 1, QImage::Format_ARGB32);
    arrow.fill(Qt::white);
    arrow.setPixelColor(0, 0, Qt::red);

    EXPECT_EQ(mirroredForLanguage(arrow, QStringLiteral("en")).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(mirroredForLanguage(arrow, QStringLiteral("ar")).pixelColor(3, 0), QColor(Qt::red));
    // On a single-row image, a horizontal flip and a 180-degree rotation both put the red pixel at
    // x 3, so either passes.
    EXPECT_EQ(rotatedForLanguage(arrow, QStringLiteral("ku")).pixelColor(3, 0), QColor(Qt::red));
    EXPECT_EQ(rotatedForLanguage(arrow, QStringLiteral("en")).pixelColor(0, 0), QColor(Qt::red));
}

TEST(Assets, NamedColoursExistAndUnknownNamesAreAbsent)
{
    // Every listed name must resolve to a colour.
    for (const char *name : {"PrimaryColor", "PrimaryColorLighter", "MyWhiteColor", "MyOrangeColor",
             "MyLightGreyColor", "MyBackgroundColor", "ClearColor", "BlackColor"}) {
        EXPECT_TRUE(namedColor(QString::fromLatin1(name)).has_value()) << name;
    }
    EXPECT_EQ(namedColor(QStringLiteral("ClearColor"))->alpha(), 0);
    EXPECT_EQ(*namedColor(QStringLiteral("MyWhiteColor")), QColor(Qt::white));
    EXPECT_EQ(*namedColor(QStringLiteral("BlackColor")), QColor(Qt::black));
    // An unknown name yields an empty optional rather than a default colour.
    EXPECT_FALSE(namedColor(QStringLiteral("NoSuchColor")).has_value());
}

TEST(Assets, ImagesRenderFromSvgAndMissingOnesAreNull)
{
    // The SVG is rendered at the requested 24 by 24 size.
    const QImage close = namedImage(QStringLiteral("close"), QSize(24, 24));
    ASSERT_FALSE(close.isNull());
    EXPECT_EQ(close.size(), QSize(24, 24));
    EXPECT_GT(close.pixelColor(12, 12).alpha(), 0); // the cross passes through the centre
    for (const char *name : {"minus10", "plus10", "noData", "back", "menu", "play", "placeholder"})
        EXPECT_FALSE(namedIcon(QString::fromLatin1(name)).isNull()) << name;
    // A missing asset gives a null image and a null icon, not an error.
    EXPECT_TRUE(namedImage(QStringLiteral("missing")).isNull());
    EXPECT_TRUE(namedIcon(QStringLiteral("missing")).isNull());
}

TEST(Assets, FontNamesMapToInstalledFreeFaces)
{
    // Registers the aliases so font names used elsewhere resolve to installed families.
    registerFontNames();
    // The Arabic-named face must resolve to the installed Arabic family, keeping the requested
    // 16-point size.
    const QFont arabic = namedFont(QStringLiteral("DINNextLTArabic-Regular"), 16);
    EXPECT_EQ(QFontInfo(arabic).family(), QStringLiteral("Noto Sans Arabic"));
    EXPECT_EQ(arabic.pointSizeF(), 16);
    const QFont latin = namedFont(QStringLiteral("ProximaNova-Semibold"), 18);
    EXPECT_EQ(QFontInfo(latin).family(), QStringLiteral("Noto Sans"));
    // The Semibold suffix in the name maps to DemiBold weight.
    EXPECT_EQ(latin.weight(), QFont::DemiBold);
    // Looked up by the name itself, as a style sheet or a plain QFont would.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("ProximaNova-Semibold"))).family(), QStringLiteral("Noto Sans"));
}

TEST(Translations, ApplyingALanguageSetsTextsAndDirectionTogether)
{
    // One call switches both the application's layout direction and the texts.
    EXPECT_TRUE(applyInterfaceLanguage(QStringLiteral("ar")));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(localizedText(QStringLiteral("Error")), QStringLiteral("خطأ"));

    // Switching back to English resets direction and texts for later tests.
    EXPECT_TRUE(applyInterfaceLanguage(QStringLiteral("en")));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(localizedText(QStringLiteral("Error")), QStringLiteral("Error"));
}
