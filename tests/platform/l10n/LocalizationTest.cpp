/*
 * Tests how the starting language is chosen and remembered. A parameterised suite runs
 * startingCode over preferred and shipped language lists with "en" as the fallback. A second test
 * records a choice through the shared instance, calls reset as a later launch would, and checks
 * that the choice is read back from the scoped defaults store.
 */
#include "platform/l10n/Localization.h"
#include "core/support/ScopedDefaults.h"

#include <gtest/gtest.h>

using lumo::Localization;

struct StartCase {
    const char *name;
    QStringList preferred;
    QStringList shipped;
    const char *expected;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartingCode : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartingCode, PicksFirstShippedMatchInPreferenceOrder)
{
    const StartCase &c = GetParam();
    EXPECT_EQ(Localization::startingCode(c.preferred, c.shipped, QStringLiteral("en")).toStdString(), c.expected);
}

// The last two cases supply their own shipped lists: "pt_BR" is matched and returned with a
// hyphen, and "en-GB" picks the regional "en_GB" over plain "en".
INSTANTIATE_TEST_SUITE_P(
    Preferences, StartingCode,
    ::testing::Values(
        StartCase{"exactKurdish", {QStringLiteral("ku")}, Localization::shippedLocalizations(), "ku"},
        StartCase{"regionFallsBackToLanguage", {QStringLiteral("ar-IQ")}, Localization::shippedLocalizations(), "ar"},
        StartCase{"unshippedSkipped", {QStringLiteral("fr-FR"), QStringLiteral("ar")}, Localization::shippedLocalizations(), "ar"},
        StartCase{"nothingMatchesGivesDevelopment", {QStringLiteral("fr")}, Localization::shippedLocalizations(), "en"},
        StartCase{"emptyGivesDevelopment", {}, Localization::shippedLocalizations(), "en"},
        StartCase{"underscoreBecomesHyphen", {QStringLiteral("pt_BR")}, {QStringLiteral("en"), QStringLiteral("pt_BR")}, "pt-BR"},
        StartCase{"regionalLocalisationWinsOverLanguage", {QStringLiteral("en-GB")}, {QStringLiteral("en"), QStringLiteral("en_GB")}, "en-GB"}),
    [](const ::testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });

TEST(Localization, ChoiceIsRecordedAndStartsLaterLaunches)
{
    lumo::test::ScopedDefaults defaults;
    Localization &l10n = Localization::shared();
    l10n.setLanguageCode(QStringLiteral("ku"));
    EXPECT_EQ(l10n.currentLanguageCode(), QStringLiteral("ku"));
    l10n.reset(); // as on the next launch
    EXPECT_EQ(l10n.currentLanguageCode(), QStringLiteral("ku"));
    l10n.setLanguageCode(QStringLiteral("ar"));
    l10n.reset();
    EXPECT_EQ(l10n.currentLanguageCode(), QStringLiteral("ar"));
    // Untranslated keys read as the English text itself.
    EXPECT_EQ(l10n.text("Try Again!"), QStringLiteral("Try Again!"));
    // Removing the stored choice and resetting leaves the shared instance without the recorded
    // language for later tests.
    defaults.store().remove(QString::fromLatin1(lumo::kPreferredLanguageKey));
    l10n.reset();
}
