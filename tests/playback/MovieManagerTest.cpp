// Player preferences: typed reads with their defaults, whatever the store holds.
#include "core/support/ScopedDefaults.h"
#include "playback/settings/MovieManager.h"
#include "playback/settings/PlayerSettingsViewModel.h"

#include <gtest/gtest.h>

using namespace lumo;

namespace {

TEST(MovieManagerTest, AFreshInstallationReadsTheDefaults)
{
    test::ScopedDefaults defaults;
    const MovieManager &m = MovieManager::shared();
    EXPECT_FALSE(m.isScissor());
    EXPECT_FALSE(m.isSubtitleEnabled());
    EXPECT_EQ(m.movieSubtitleFontSize(), 24);
    EXPECT_EQ(m.selectedQuality(), 0);
    EXPECT_TRUE(m.isNextButtonEnabled());
    EXPECT_TRUE(m.isPrevButtonEnabled());
    EXPECT_EQ(m.quality(), MovieQualityPlayerSettings::low);
    EXPECT_FALSE(m.isChanged().has_value());
    EXPECT_FALSE(m.foregroundSubtitle());
    EXPECT_FALSE(m.backgroundSubtitle());
}

TEST(MovieManagerTest, MistypedValuesReadAsTheirDefaults)
{
    test::ScopedDefaults defaults;
    DefaultsStore &store = defaults.store();
    store.setValue(QStringLiteral("movieSubtitleFontSize"), QStringLiteral("30"));
    store.setValue(QStringLiteral("isScissor"), QStringLiteral("true"));
    store.setValue(QStringLiteral("quality"), QStringLiteral("high"));
    store.setValue(QStringLiteral("isChanged"), qint64(1));
    store.setValue(QStringLiteral("selectedQuality"), 2.5);
    store.setValue(QStringLiteral("foregroundSubtitle"), true);
    const MovieManager &m = MovieManager::shared();
    EXPECT_EQ(m.movieSubtitleFontSize(), 24);
    EXPECT_FALSE(m.isScissor());
    EXPECT_EQ(m.quality(), MovieQualityPlayerSettings::low) << "only \"High\" exactly is high";
    EXPECT_FALSE(m.isChanged());
    EXPECT_EQ(m.selectedQuality(), 0);
    EXPECT_FALSE(m.foregroundSubtitle());
}

TEST(MovieManagerTest, WrittenValuesReadBackWithTheirTypes)
{
    test::ScopedDefaults defaults;
    MovieManager &m = MovieManager::shared();
    m.setQuality(MovieQualityPlayerSettings::high);
    m.setIsChanged(false);
    m.setMovieSubtitleFontSize(31);
    m.setForegroundSubtitle(QStringLiteral("#ffcc00"));
    EXPECT_EQ(defaults.store().value(QStringLiteral("quality")), QVariant(QStringLiteral("High")));
    EXPECT_EQ(m.quality(), MovieQualityPlayerSettings::high);
    EXPECT_EQ(m.isChanged(), std::optional<bool>(false)) << "false is a value, not absence";
    EXPECT_EQ(m.movieSubtitleFontSize(), 31);
    EXPECT_EQ(m.foregroundSubtitle(), QStringLiteral("#ffcc00"));
    EXPECT_EQ(PlayerSettingsViewModel().qualityTexts(), (QStringList{QStringLiteral("High"), QStringLiteral("Low")}));
    EXPECT_FALSE(movieQualityFromText(QStringLiteral("HIGH")));
}

} // namespace
