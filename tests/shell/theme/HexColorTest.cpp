/*
 * Checks three things: parsing hex colour text into a QColor, formatting a colour back as
 * "#rrggbb", and looking up the app's named colours from assets, with their fallbacks. The parsing
 * cases show that every '#' is removed wherever it stands. They also show that only six or eight
 * remaining characters are read, and that any other length yields opaque black.
 */
#include "shell/theme/AppColor.h"
#include "shell/theme/HexColor.h"

#include "platform/ui/assets/Assets.h"

#include <gtest/gtest.h>

namespace {

struct HexCase {
    const char *name;
    const char *text;
    int r, g, b, a;
};

void PrintTo(const HexCase &c, std::ostream *os) { *os << c.name; }

class HexParsing : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexParsing, ReadsComponents)
{
    const HexCase &c = GetParam();
    const QColor color = lumo::colorFromHexString(QString::fromUtf8(c.text));
    EXPECT_EQ(color.red(), c.r);
    EXPECT_EQ(color.green(), c.g);
    EXPECT_EQ(color.blue(), c.b);
    EXPECT_EQ(color.alpha(), c.a);
}

// Worked cases: "FF#8000" loses its '#' and reads as FF8000. "12345Z" passes the six-character
// length check, and the scan reads 0x12345 before stopping at the Z, giving red 0x01, green 0x23
// and blue 0x45. Three or seven characters fall back to black.
INSTANTIATE_TEST_SUITE_P(Texts, HexParsing,
    ::testing::Values(
        HexCase{"HashUpper", "#FF8000", 255, 128, 0, 255},
        HexCase{"NoHashLower", "ff8000", 255, 128, 0, 255},
        HexCase{"EightDigitsCarryAlpha", "#FF800080", 255, 128, 0, 128},
        HexCase{"ThreeDigitsAreBlackNotWhite", "#FFF", 0, 0, 0, 255},
        HexCase{"EmptyIsBlack", "", 0, 0, 0, 255},
        HexCase{"NoDigitsIsBlack", "#ZZZZZZ", 0, 0, 0, 255},
        HexCase{"EveryHashRemoved", "FF#8000", 255, 128, 0, 255},
        HexCase{"SevenDigitsAreBlack", "#FF80001", 0, 0, 0, 255},
        // The scan stops at the first non-digit; the length rule still looks at the whole text.
        HexCase{"TrailingJunkScansLeadingDigits", "12345Z", 0x01, 0x23, 0x45, 255},
        HexCase{"OnlyHashes", "###", 0, 0, 0, 255}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HexOutput, TruncatesComponentsAndDropsAlpha)
{
    // Half of 255 is 127.5, and the expected 7f shows the component is truncated, not rounded.
    EXPECT_EQ(lumo::hexString(QColor::fromRgbF(1, 0.5f, 0)), QStringLiteral("#ff7f00"));
    // The alpha of 10 is not written; only red, green and blue appear.
    EXPECT_EQ(lumo::hexString(QColor(255, 128, 0, 10)), QStringLiteral("#ff8000"));
    EXPECT_EQ(lumo::hexString(QColor(0, 0, 1)), QStringLiteral("#000001"));
    // A default-constructed, invalid QColor is expected to format as black.
    EXPECT_EQ(lumo::hexString(QColor()), QStringLiteral("#000000"));
}

TEST(HexOutput, RoundTripsStoredSubtitleColours)
{
    // Each text here is lowercase with six digits, the form hexString writes, so parsing and then
    // formatting must give it back unchanged.
    for (const char *text : {"#ffffff", "#000000", "#f5a623", "#0a0b0c", "#808080"}) {
        const QString stored = QString::fromLatin1(text);
        EXPECT_EQ(lumo::hexString(lumo::colorFromHexString(stored)), stored);
    }
}

TEST(AppColorLookup, EveryCaseComesFromItsAssetAndNamedLookupsAgree)
{
    using lumo::AppColor;
    for (AppColor c : {AppColor::primary, AppColor::primaryLighter, AppColor::white, AppColor::orange,
                       AppColor::lightGrey, AppColor::background, AppColor::clear, AppColor::black}) {
        // The asset name of each case must resolve; the assert message names any that does not.
        const auto asset = lumo::ui::namedColor(lumo::assetName(c));
        ASSERT_TRUE(asset.has_value()) << lumo::assetName(c).toStdString();
        EXPECT_EQ(lumo::appColor(c), *asset);
        EXPECT_EQ(lumo::themeColor(lumo::assetName(c)), *asset);
    }
    EXPECT_EQ(lumo::appColor(AppColor::clear).alpha(), 0);
}

TEST(AppColorLookup, MissingAssetsFallBackToWhiteOrClear)
{
    using lumo::AppColor;
    // When an asset is missing, orange falls back to opaque white, while black and lightGrey fall
    // back to a transparent colour.
    EXPECT_EQ(lumo::fallbackColor(AppColor::orange), QColor(Qt::white));
    EXPECT_EQ(lumo::fallbackColor(AppColor::black).alpha(), 0);
    EXPECT_EQ(lumo::fallbackColor(AppColor::lightGrey).alpha(), 0);
    EXPECT_EQ(lumo::themeColor(QStringLiteral("NoSuchColour")), QColor(Qt::white));
}

} // namespace
