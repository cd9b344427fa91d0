// The poster cell on its own: what it shows for a title, where its ribbon lies, taps, a
// favourite reply that comes back after the cell was reused for another title, and one favourite
// request per title whichever cell shows it.
#include "support/ScriptedService.h"

#include "browse/cells/MovieCollectionViewCell.h"
#include "browse/home/HomeViewModels.h"
#include "platform/device/DeviceInfo.h"
#include "platform/store/DefaultsStore.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "support/Wait.h"

#include <QtGui/QImage>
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
    EXPECT_EQ(cell.labelOnLabelViewOnCell()->text(), QStringLiteral("مدبلج عربي"));
    EXPECT_EQ(cell.labelOnLabelViewOnCell()->parentWidget(), cell.labelViewOnCell());
    EXPECT_FALSE(cell.favoriateButton()->isVisible());
    EXPECT_EQ(cell.widthHeightBlurEffect(), 28);
    EXPECT_EQ(cell.blurEffect()->geometry(), QRect(120 - 5 - 28, 5, 28, 28));

    Section::SectionData::SectionDataDetails::Category dubbed;
    dubbed.has_label = 1;
    dubbed.label = QStringLiteral("Dubbed");
    cell.setDidReceivedSectionMovieDetailsViewModel(title(5, 1, dubbed));
    EXPECT_TRUE(cell.labelViewOnCell()->isVisible());
    EXPECT_EQ(cell.labelOnLabelViewOnCell()->text(), "Dubbed");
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

// The ribbon is laid out level and drawn turned by 45 degrees; with the cell clipping, an orange
// band crosses the top-left corner. Its height on the cell follows the cell's first real width,
// also for a cell made without a parent (640 x 480 until placed) and sized later, as lists do.
TEST(MovieCollectionViewCellRibbonTest, TheBandCrossesTheTopLeftCornerOfTheCellsFirstSize)
{
    const struct {
        const char *name;
        InterfaceIdiom idiom;
        QSize size;
        bool placedLater; // made without a parent, then put in a list and sized
    } cases[] = {
        {"phone, sized at once", InterfaceIdiom::phone, {120, 192}, false},
        {"phone, placed later", InterfaceIdiom::phone, {101, 162}, true},
        {"tablet, placed later", InterfaceIdiom::pad, {150, 240}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceInfo::current().setUserInterfaceIdiom(c.idiom);
        QWidget list;
        list.resize(400, 400);
        list.show();
        auto *cell = new MovieCollectionViewCell(c.placedLater ? nullptr : &list);
        if (c.placedLater) {
            cell->setParent(&list);
            cell->hide();
        }
        cell->setGeometry(QRect(QPoint(10, 10), c.size));
        cell->show();
        QCoreApplication::processEvents();

        const int w = c.size.width();
        const int h = c.size.height();
        const int band = c.idiom == InterfaceIdiom::pad ? 40 : 25;
        EXPECT_EQ(cell->creationWidth(), w);
        // Level frame: 40 past each side, its bottom w / 1.44 above the cell's centre.
        EXPECT_EQ(cell->labelViewOnCell()->geometry(), QRect(-40, qRound(h / 2.0 - w / 1.44) - band, w + 80, band));
        const QRect text = cell->labelOnLabelViewOnCell()->geometry();
        EXPECT_EQ(text.size(), QSize(w, 30));
        EXPECT_EQ(text.top(), (band - 30) / 2);

        // Turned, the part of the band inside the cell is a corner piece at the top left.
        const QRectF piece = cell->ribbonOnCell().intersected(QPolygonF(QRectF(cell->rect()))).boundingRect();
        ASSERT_FALSE(piece.isEmpty());
        EXPECT_NEAR(piece.left(), 0, 0.5);
        EXPECT_NEAR(piece.top(), 0, 0.5);
        EXPECT_LT(piece.right(), w * 0.9);
        EXPECT_LT(piece.bottom(), h / 2.0);

        // And it is drawn there: orange on the band's middle line, between the text and the band's
        // end, and nowhere near the cell's centre or bottom.
        const QPolygonF turned = cell->ribbonOnCell();
        const QPointF start = (turned[0] + turned[3]) / 2;
        const QPointF end = (turned[1] + turned[2]) / 2;
        const QPointF onBand = start + (end - start) * 0.2;
        ASSERT_TRUE(cell->rect().contains(onBand.toPoint()));
        // The text slides along the band to where the band crosses the cell: its middle and a
        // stretch of 20 either side lie inside the cell.
        const QPointF along = (end - start) / (w + 80.0);
        const QPointF textMiddle = start + along * text.center().x();
        for (double d : {-20.0, 0.0, 20.0})
            EXPECT_TRUE(QRectF(cell->rect()).contains(textMiddle + along * d)) << d;

        const QImage picture = cell->grab().toImage();
        const auto isOrange = [&](QPoint p) {
            const QColor got = picture.pixelColor(p * picture.devicePixelRatio());
            const QColor want = appColor(AppColor::orange);
            return got.alpha() > 200 && std::abs(got.red() - want.red()) < 30 && std::abs(got.green() - want.green()) < 30
                && std::abs(got.blue() - want.blue()) < 30;
        };
        EXPECT_TRUE(isOrange(onBand.toPoint()));
        EXPECT_FALSE(isOrange(cell->rect().center()));
        EXPECT_FALSE(isOrange(QPoint(w - 8, h - 8)));
        EXPECT_FALSE(isOrange(QPoint(w - 8, h / 3)));
    }
    DeviceInfo::current().reset();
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

TEST_F(MovieCollectionViewCellTest, OneFavouriteRequestPerTitleWhicheverCellShowsIt)
{
    store.setValue(QStringLiteral("auth"), QStringLiteral("token"));
    api.on("/new_system/api/v1/addFavorite", ScriptedService::Reply{200, jsonText("{'code':'done'}")});
    // Another strip shows the same title.
    MovieCollectionViewCell other;
    other.resize(120, 192);
    other.show();
    other.movieDetailsDelegate = WeakMovieDetails(host.get());
    cell.setDidReceivedSectionMovieDetailsViewModel(title(1, 0));
    other.setDidReceivedSectionMovieDetailsViewModel(title(1, 0));

    api.hold();
    QTest::mouseClick(cell.favoriateButton(), Qt::LeftButton);
    ASSERT_TRUE(api.waitForRequests(1));
    EXPECT_TRUE(other.isSendingFavorite()) << "title 1's request is out, whichever cell sent it";
    QTest::mouseClick(other.favoriateButton(), Qt::LeftButton);
    // The list reuses the first cell for title 2 while title 1's request is out.
    cell.setDidReceivedSectionMovieDetailsViewModel(title(2, 0));
    EXPECT_FALSE(cell.isSendingFavorite()) << "title 2 has no request out";
    QTest::mouseClick(cell.favoriateButton(), Qt::LeftButton);
    api.release();
    ASSERT_TRUE(waitUntil([&] { return !cell.isSendingFavorite() && !other.isSendingFavorite(); }));

    QStringList sentFor;
    for (const ScriptedService::Request &request : api.requests())
        sentFor << request.query.queryItemValue("movie_id");
    sentFor.sort();
    EXPECT_EQ(sentFor, (QStringList{"1", "2"})) << "one request for each title tapped";
    EXPECT_TRUE(cell.showsFilledStar()) << "title 2's tap was sent and accepted";
}

} // namespace
