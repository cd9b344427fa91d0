// The poster cell on its own: what it shows for a title, taps, and a favourite reply that comes
// back after the cell was reused for another title.
#include "browse/support/ScriptedService.h"

#include "browse/cells/MovieCollectionViewCell.h"
#include "browse/home/HomeViewModels.h"
#include "platform/store/DefaultsStore.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "support/Wait.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace lumo;
using namespace lumo::test;

namespace {

class RecordingHost : public QObject, public MovieDetailsProtocol {
public:
    QList<qint64> opened;
    QList<QPair<qint64, bool>> favourites;
    void showMovieDetails(qint64 movieId) override { opened << movieId; }
    void updateFavorite(qint64 movieId, bool isFavorite) override { favourites << qMakePair(movieId, isFavorite); }
};

std::shared_ptr<SectionMovieDetailsViewModel> title(qint64 id, std::optional<qint64> isFav,
                                                    std::optional<Section::SectionData::SectionDataDetails::Category> category = {})
{
    Section::SectionData::SectionDataDetails d;
    d.id = id;
    d.isFav = isFav;
    d.category = category;
    return std::make_shared<SectionMovieDetailsViewModel>(d);
}

class MovieCollectionViewCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefaultsStore::install(&store);
        store.setValue(QStringLiteral("host"), api.base());
        cell.resize(120, 192);
        cell.show();
        cell.movieDetailsDelegate = WeakMovieDetails(host.get());
    }
    void TearDown() override { DefaultsStore::install(nullptr); }

    MemoryDefaultsStore store;
    ScriptedService api;
    std::unique_ptr<RecordingHost> host = std::make_unique<RecordingHost>();
    MovieCollectionViewCell cell;
};

TEST_F(MovieCollectionViewCellTest, ShowsRibbonAndStarOfItsTitle)
{
    // Made, the cell shows the ribbon with its first text and no star yet.
    EXPECT_TRUE(cell.labelViewOnCell()->isVisible());
    EXPECT_EQ(cell.labelOnLabelViewOnCell(), QStringLiteral("مدبلج عربي"));
    EXPECT_FALSE(cell.favoriateButton()->isVisible());

    Section::SectionData::SectionDataDetails::Category dubbed;
    dubbed.has_label = 1;
    dubbed.label = QStringLiteral("Dubbed");
    cell.setDidReceivedSectionMovieDetailsViewModel(title(5, 1, dubbed));
    EXPECT_TRUE(cell.labelViewOnCell()->isVisible());
    EXPECT_EQ(cell.labelOnLabelViewOnCell(), "Dubbed");
    EXPECT_TRUE(cell.showsFilledStar());
    // No poster address: the load ends at once and the star appears.
    EXPECT_TRUE(cell.favoriateButton()->isVisible());

    cell.setDidReceivedSectionMovieDetailsViewModel(title(6, 0));
    EXPECT_FALSE(cell.labelViewOnCell()->isVisible());
    EXPECT_FALSE(cell.showsFilledStar());
    // An empty view model changes nothing.
    cell.setDidReceivedSectionMovieDetailsViewModel(nullptr);
    EXPECT_FALSE(cell.showsFilledStar());
}

TEST_F(MovieCollectionViewCellTest, TapOpensTheTitleOnlyWhileTheHostExists)
{
    cell.setDidReceivedSectionMovieDetailsViewModel(title(8, 0));
    QTest::mouseClick(&cell, Qt::LeftButton, Qt::NoModifier, QPoint(30, 150));
    EXPECT_EQ(host->opened, QList<qint64>{8});
    host.reset();
    QTest::mouseClick(&cell, Qt::LeftButton, Qt::NoModifier, QPoint(30, 150)); // nobody to tell
}

TEST_F(MovieCollectionViewCellTest, LoggedOutStarAsksForLoginAndSendsNothing)
{
    int prompts = 0;
    MovieCollectionViewCell::setLoginRequiredHandler([&] { ++prompts; });
    cell.setDidReceivedSectionMovieDetailsViewModel(title(3, 0));
    QTest::mouseClick(cell.favoriateButton(), Qt::LeftButton);
    waitUntil([] { return false; }, 100);
    MovieCollectionViewCell::setLoginRequiredHandler({});
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(api.requests().isEmpty());
}

TEST_F(MovieCollectionViewCellTest, AReplyAfterReuseTellsTheHostAboutTheTappedTitleButLeavesTheNewStar)
{
    store.setValue(QStringLiteral("auth"), QStringLiteral("token"));
    cell.setDidReceivedSectionMovieDetailsViewModel(title(1, 0));
    // The list reuses the cell for title 2 while the request for title 1 is on its way.
    api.on("/new_system/api/v1/addFavorite", [&](const ScriptedService::Request &) {
        cell.setDidReceivedSectionMovieDetailsViewModel(title(2, 0));
        return ScriptedService::Reply{200, jsonText("{'code':'done'}")};
    });
    QTest::mouseClick(cell.favoriateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !host->favourites.isEmpty(); }));
    EXPECT_EQ(host->favourites.first(), qMakePair(qint64(1), true));
    EXPECT_FALSE(cell.showsFilledStar()) << "title 2's star was flipped by title 1's reply";
    EXPECT_EQ(api.requests().at(0).query.queryItemValue("movie_id"), "1");

    // Without reuse the star follows the accepted change.
    api.on("/new_system/api/v1/delFavorite", ScriptedService::Reply{200, jsonText("{'code':'done'}")});
    cell.setDidReceivedSectionMovieDetailsViewModel(title(2, 1));
    QTest::mouseClick(cell.favoriateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return host->favourites.size() == 2; }));
    EXPECT_EQ(host->favourites.last(), qMakePair(qint64(2), false));
    EXPECT_FALSE(cell.showsFilledStar());
}

} // namespace
