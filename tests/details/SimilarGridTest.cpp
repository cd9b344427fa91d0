// The full grid of a title's similar titles, opened from a title page: the list asked once, its
// posters and badges, a chosen title opening where the page was, the star, a failed load with its
// retry, and English and Arabic screenshots.
#include "browse/support/BrowseScreenFixture.h"

#include "details/MovieDetailsViewController.h"
#include "details/SimilarMovieViewController.h"
#include "details/views/HeaderViews.h"
#include "details/views/Strips.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/ScreenHelpers.h"
#include "support/ScriptedService.h"

using namespace lumo;
using namespace lumo::test;

namespace {

const QString kSimilarPath = QStringLiteral("/new_system/api/v1/getRnd");
constexpr qint64 kFilm = 1;

class SimilarGridTest : public BrowseScreenFixture {
protected:
    /// Opens a title's page from the plain opener and, from that page, the grid of its similar
    /// titles; waits until the grid's first load has ended (`loaded`).
    SimilarMovieViewController *openGridFromPage(qint64 id, const std::function<bool(SimilarMovieViewController *)> &loaded)
    {
        page = open<MovieDetailsViewController>(ControllerType::MovieDetails{id});
        if (!page || !waitUntil([&] { return page->similarMovieView()->collectionView()->numberOfItems(0) > 0; }, 20000))
            return nullptr;
        settle();
        page->didReceiveEvent(id, std::nullopt, MovieDetailsEventType::similarMovie);
        settle();
        auto *grid = dynamic_cast<SimilarMovieViewController *>(nav->topViewController());
        if (!grid || !passGate([&] { return loaded(grid); }))
            return nullptr;
        return grid;
    }
    static int items(SimilarMovieViewController *grid) { return grid->similarMovieCollectionView()->numberOfItems(0); }
    QString titleText() const
    {
        auto *label = qobject_cast<QLabel *>(navigationTitleLabel(nav));
        return label ? label->text() : QString();
    }

    MovieDetailsViewController *page = nullptr;
};

class SimilarGridLanguageTest : public SimilarGridTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(SimilarGridLanguageTest, ListsEverySimilarTitleOnceUnderAnUntranslatedTitle)
{
    const QString language = QString::fromLatin1(GetParam());
    useLanguage(language);
    SimilarMovieViewController *grid = openGridFromPage(kFilm, [](auto *g) { return items(g) > 0; });
    ASSERT_TRUE(grid);
    EXPECT_EQ(nav->viewControllers().size(), 3);
    EXPECT_EQ(grid->performSimilarMovieListViewModel.movieId, kFilm);
    EXPECT_EQ(titleText(), "Similar Movies") << "the same in every language";
    // The page asked once for its strip, the grid once for itself; every title of the reply shows.
    const QList<QUrlQuery> asked = requestsTo(kSimilarPath);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.last().queryItemValue("id"), "1");
    EXPECT_EQ(items(grid), int(grid->performSimilarMovieListViewModel.data.size()));
    EXPECT_EQ(items(grid), page->similarMovieView()->collectionView()->numberOfItems(0));
    // Three posters a row on a phone, the grid inset from the sides and below the bar.
    MovieCollectionViewCell *first = posterAt(grid->similarMovieCollectionView(), 0);
    ASSERT_TRUE(first);
    const int width = grid->similarMovieCollectionView()->viewport()->width();
    EXPECT_EQ(first->width(), width / 3 - 4);
    EXPECT_NEAR(first->height(), first->width() * 1.6, 1.0);
    EXPECT_EQ(grid->similarMovieCollectionView()->geometry().left(), 12);
    screenshotWhenPostersShow(grid->similarMovieCollectionView(), QStringLiteral("details_similar_%1").arg(language));

    // Scrolling to the end asks nothing more: the list is not paged.
    grid->similarMovieCollectionView()->verticalScrollBar()->setValue(grid->similarMovieCollectionView()->verticalScrollBar()->maximum());
    settle();
    EXPECT_EQ(requestsTo(kSimilarPath).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Languages, SimilarGridLanguageTest, ::testing::Values("en", "ar"));

TEST_F(SimilarGridTest, AChosenTitleLeavesTheGridAndBackReturnsToThePageThatOpenedIt)
{
    SimilarMovieViewController *grid = openGridFromPage(kFilm, [](auto *g) { return items(g) > 1; });
    ASSERT_TRUE(grid);
    settle();
    MovieCollectionViewCell *poster = posterAt(grid->similarMovieCollectionView(), 1);
    ASSERT_TRUE(poster);
    const qint64 id = poster->didReceivedSectionMovieDetailsViewModel()->movieId();
    ASSERT_NE(id, kFilm);
    QTest::mouseClick(poster, Qt::LeftButton, Qt::NoModifier, QPoint(poster->width() / 2, poster->height() - 10));
    settle();
    ASSERT_EQ(nav->viewControllers().size(), 3) << "the grid left the stack";
    EXPECT_EQ(nav->viewControllers().at(1), page);
    auto *chosen = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->movieViewModel.movieIdParameter, id);

    nav->popViewController(false);
    settle();
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(SimilarGridTest, TheStarNeedsTheLoginThenAddsAndRemoves)
{
    SimilarMovieViewController *grid = openGridFromPage(kFilm, [](auto *g) { return items(g) > 0; });
    ASSERT_TRUE(grid);
    settle();
    expectStarTogglesBehindLogin(grid->similarMovieCollectionView());
    // The grid's own list holds the flag, so a redrawn poster keeps it.
    const qint64 id = posterAt(grid->similarMovieCollectionView(), 0)->didReceivedSectionMovieDetailsViewModel()->movieId();
    for (const SimilarMovie &m : grid->performSimilarMovieListViewModel.data)
        if (m.idOrZero() == id) {
            EXPECT_EQ(m.isFav.value_or(0), 0) << "added then removed";
        }
}

TEST_F(SimilarGridTest, AStarTappedInThePageStripIsKeptWhenTheStripRedraws)
{
    signIn();
    page = open<MovieDetailsViewController>(ControllerType::MovieDetails{kFilm});
    ASSERT_TRUE(page);
    ui::CollectionView *strip = page->similarMovieView()->collectionView();
    ASSERT_TRUE(waitUntil([&] { return strip->numberOfItems(0) > 0; }, 20000));
    settle();
    const bool was = posterAt(strip, 0)->showsFilledStar();
    ASSERT_TRUE(tapStar(strip));
    ASSERT_TRUE(waitUntil([&] { return posterAt(strip, 0)->showsFilledStar() != was; }, 20000));
    strip->reloadData();
    settle();
    EXPECT_EQ(posterAt(strip, 0)->showsFilledStar(), !was);
    ASSERT_TRUE(tapStar(strip));
    ASSERT_TRUE(waitUntil([&] { return posterAt(strip, 0)->showsFilledStar() == was; }, 20000));
    EXPECT_EQ(requestsTo(QStringLiteral("/new_system/api/v1/addFavorite")).size(), 1);
    EXPECT_EQ(requestsTo(QStringLiteral("/new_system/api/v1/delFavorite")).size(), 1);
}

TEST_F(SimilarGridTest, AFailedLoadFillsTheScreenWithTheErrorAndTryAgainLoadsTheList)
{
    page = open<MovieDetailsViewController>(ControllerType::MovieDetails{kFilm});
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->similarMovieView()->collectionView()->numberOfItems(0) > 0; }, 20000));
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"getRnd"}}}).status, 200);
    page->didReceiveEvent(kFilm, std::nullopt, MovieDetailsEventType::similarMovie);
    settle();
    auto *grid = dynamic_cast<SimilarMovieViewController *>(nav->topViewController());
    ASSERT_TRUE(grid);
    ASSERT_TRUE(passGate([&] { return showsEmptyStateIn(grid->view()); }));
    EXPECT_EQ(emptyStateTextIn(grid->view()), "Something wen't wrong, try again please.");
    EXPECT_TRUE(alerts().isEmpty()) << "no alert";
    EXPECT_EQ(items(grid), 0);

    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{}}}).status, 200);
    ASSERT_TRUE(tapTryAgainIn(grid->view()));
    ASSERT_TRUE(passGate([&] { return items(grid) > 0; }));
    EXPECT_FALSE(showsEmptyStateIn(grid->view()));
    EXPECT_EQ(requestsTo(kSimilarPath).size(), 3);
}

TEST_F(SimilarGridTest, OfflineTheGateSaysSoAndNothingIsAsked)
{
    qputenv("LUMO_PROBE_URL", (closedLocalUrl() + "probe").toUtf8());
    auto *grid = open<SimilarMovieViewController>(ControllerType::similarMovie{kFilm});
    ASSERT_TRUE(grid);
    ASSERT_TRUE(passGate([&] { return showsEmptyStateIn(grid->view()); }));
    EXPECT_EQ(emptyStateTextIn(grid->view()), "No internet connection");
    EXPECT_TRUE(requestsTo(kSimilarPath).isEmpty());

    // Back online, Try Again asks for the list.
    qputenv("LUMO_PROBE_URL", (sandbox->base() + "probe").toUtf8());
    ASSERT_TRUE(tapTryAgainIn(grid->view()));
    ASSERT_TRUE(passGate([&] { return items(grid) > 0; }));
    EXPECT_EQ(requestsTo(kSimilarPath).size(), 1);
}

TEST_F(SimilarGridTest, AFailedStripLoadStillShowsTheTitleWithAnEmptyStrip)
{
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"getRnd"}}}).status, 200);
    page = open<MovieDetailsViewController>(ControllerType::MovieDetails{kFilm});
    ASSERT_TRUE(page);
    ASSERT_TRUE(passGate([&] { return page->headerNavigationMovieDetailsView()->isVisible(); }));
    EXPECT_EQ(page->movieTitleWithGenresView()->movieTitleLabel->text(), "The Silent River");
    EXPECT_TRUE(page->similarMovieView()->isVisible());
    EXPECT_EQ(page->similarMovieView()->collectionView()->numberOfItems(0), 0);
    EXPECT_FALSE(showsEmptyStateIn(page->view()));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(SimilarGridTest, BadgesFollowTheCategoryAndATitleWithoutIdOpensTitleZero)
{
    // Replies the seed does not hold: titles without a category, without a label, without an id.
    ScriptedService api;
    QByteArray list = jsonText("[{'id': 7, 'poster': '', 'category': {'id': 1, 'has_label': 1, 'label': 'HD'}},"
                               " {'id': 8, 'category': {'id': 2, 'has_label': 0, 'label': 'New'}},"
                               " {'id': 9, 'category': {'id': 3, 'has_label': 1}},"
                               " {'id': 10},"
                               " {'poster': 'not an address', 'isFav': 1}]");
    api.on(kSimilarPath, [&](const RecordedRequest &) { return Reply{200, list}; });
    defaults.store().setValue(QStringLiteral("host"), api.baseUrl());
    QPointer<ui::ViewController> opened = ScreenRouter::navigate(opener, ControllerType::similarMovie{4});
    settle();
    auto *grid = qobject_cast<SimilarMovieViewController *>(opened.data());
    ASSERT_TRUE(grid);
    ASSERT_TRUE(passGate([&] { return items(grid) == 5; }));
    EXPECT_EQ(api.last().query.queryItemValue("id"), "4");

    const struct {
        bool hidden;
        QString label;
        qint64 id;
        bool favourite;
    } expected[] = {{false, "HD", 7, false}, {true, "New", 8, false}, {false, "", 9, false}, {true, "", 10, false}, {true, "", 0, true}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto vm = grid->performSimilarMovieListViewModel.cellViewModel(i);
        ASSERT_TRUE(vm);
        EXPECT_EQ(vm->isLabelHidden(), expected[i].hidden);
        if (!expected[i].hidden) {
            EXPECT_EQ(vm->labelText(), expected[i].label);
        }
        EXPECT_EQ(vm->movieId(), expected[i].id);
        EXPECT_EQ(vm->isFavorite(), expected[i].favourite);
        EXPECT_FALSE(vm->posterURL().has_value()) << "no picture to load";
    }
    EXPECT_FALSE(grid->performSimilarMovieListViewModel.cellViewModel(5));

    settle();
    MovieCollectionViewCell *last = posterAt(grid->similarMovieCollectionView(), 4);
    ASSERT_TRUE(last);
    QTest::mouseClick(last, Qt::LeftButton, Qt::NoModifier, QPoint(last->width() / 2, last->height() - 10));
    settle();
    auto *details = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->movieViewModel.movieIdParameter, 0);
    EXPECT_EQ(nav->viewControllers().size(), 2);
}

TEST_F(SimilarGridTest, AnEmptyListShowsAnEmptyGridAndNoMessage)
{
    ScriptedService api;
    api.on(kSimilarPath, Reply{200, "[]"});
    defaults.store().setValue(QStringLiteral("host"), api.baseUrl());
    auto *grid = open<SimilarMovieViewController>(ControllerType::similarMovie{4});
    ASSERT_TRUE(grid);
    ASSERT_TRUE(passGate([&] { return api.requests().size() == 1; }));
    settle();
    EXPECT_EQ(items(grid), 0);
    EXPECT_FALSE(showsEmptyStateIn(grid->view()));
    EXPECT_TRUE(alerts().isEmpty());
}

} // namespace
