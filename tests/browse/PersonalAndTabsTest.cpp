// The films and series tabs, search, favourites and watch history against the local content
// service: what each shows, paging, failures and their retry, the star, and where a chosen title
// opens.
#include "browse/support/BrowseScreenFixture.h"

#include "browse/favourites/MainFavoriateViewController.h"
#include "browse/history/MainWatchHistoryViewController.h"
#include "browse/movies/MovieViewController.h"
#include "browse/search/SearchViewController.h"

#include <QtWidgets/QApplication>
#include "browse/series/SeriesViewController.h"
#include "browse/tagcategory/Tag_Category_ViewController.h"
#include "catalogue/CatalogueReplies.h"
#include "catalogue/TitleLists.h"
#include "catalogue/TitlePages.h"
#include "core/network/ResponseModel.h"
#include "details/MovieDetailsViewController.h"
#include "details/views/HeaderViews.h"
#include "platform/ui/components/DropDown.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/widgets/LumoDoruduTextField.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace lumo;
using namespace lumo::test;

namespace {

// Drives the films, series, search, favourites and watch-history screens inside the
// BrowseScreenFixture window against the sandbox content service. The fixture supplies the
// navigation stack `nav`, a `tester` that taps, types and scrolls by object name, the waits
// `settle`, `passGate` and `waitUntil`, and a log of sent requests that `requestsTo` filters by
// path. `breakService` and `useService` switch the service between failing and answering, so where
// a test calls them decides which load fails and which retry succeeds. TabsTest pushes a tab,
// SearchTest opens the search, and PersonalListsTest prepares the signed-in viewer's favourites
// from titles it reads off the service first.
const QString kSearchPath = QStringLiteral("/new_system/api/v1/search");
const QString kFavouritesPath = QStringLiteral("/new_system/api/v1/myFavorites");
// These paths are matched against the request log; the tests read the `keyword` and `page` query
// items of the requests sent to them.
const QString kHistoryPath = QStringLiteral("/new_system/api/v1/myHistoryList");

// Adds `showTab`, which the films and series tests use to put a tab on the stack and wait for its
// first answer.
class TabsTest : public BrowseScreenFixture {
protected:
    /// Pushes `screen` as the tab would show it and lets its one load run.
    template <class Screen>
    Screen *showTab(Screen *screen)
    {
        nav->pushViewController(screen, false);
        settle();
        // The gate waits until the sections table has at least one section. Its result is not
        // checked here, so a load that never answers shows up in the caller's own asserts on
        // section counts.
        passGate([&] { return screen->sectionsTable()->numberOfSections() > 0; });
        return screen;
    }
};

// Shows the films tab once per language and screenshots its first strip. It then pops back to the
// root so each language, and the final English run, starts from the same stack. In English,
// `seeAll0` is the "See all" control of section 0. The pushed grid must carry that section's
// category id as text, the category kind and the section heading, and it must fill.
TEST_F(TabsTest, FilmsTabShowsItsSectionsAndSeeAllOpensTheCategoryGrid)
{
    for (const char *language : {"en", "ar"}) {
        useLanguage(QString::fromLatin1(language));
        auto *films = showTab(new MovieViewController);
        // The sandbox serves five film sections. The failed-load test below waits for the same
        // count.
        ASSERT_EQ(films->movieTableView()->numberOfSections(), 5);
        auto *row = qobject_cast<MovieTableViewCell *>(films->movieTableView()->cellForRow({0, 0}));
        ASSERT_TRUE(row);
        EXPECT_GT(row->movieCollectionView()->numberOfItems(0), 0);
        screenshotWhenPostersShow(row->movieCollectionView(), QStringLiteral("films-%1").arg(QLatin1String(language)));
        nav->popToRootViewController(false);
        settle();
    }
    useLanguage(QStringLiteral("en"));
    auto *films = showTab(new MovieViewController);
    // The first section is copied before the tap, so the expected values come from the model the
    // screen was showing.
    const MovieSection first = films->movieVM()->movieSectionListVM()->movieSectionsModel.at(0);
    ASSERT_TRUE(tester.tap(QStringLiteral("seeAll0")));
    settle();
    auto *grid = dynamic_cast<Tag_Category_ViewController *>(nav->topViewController());
    ASSERT_TRUE(grid);
    ASSERT_TRUE(grid->requestInfo);
    // The id arrives as text. A category id of 7 must become "7", and `categoryIdOrZero` makes a
    // section without an id expect "0".
    EXPECT_EQ(grid->requestInfo->tagValue, QString::number(first.categoryIdOrZero()));
    EXPECT_EQ(grid->requestInfo->typeOfSeeAll, TypeOfSeeAll::category);
    EXPECT_EQ(grid->requestInfo->title, first.heading());
    ASSERT_TRUE(passGate([&] { return grid->tag_Category_CollectionView()->numberOfItems(0) > 0; }));
}

// With right-to-left layout, only strip 0 is dragged. Its offset must survive while the table
// scrolls its rows out and reuses their cells, and every other strip must still sit unscrolled at
// its right edge.
TEST_F(TabsTest, InArabicEachStripStartsAtTheRightEdgeAndKeepsItsOwnPlaceWhenRowsAreReused)
{
    useLanguage(QStringLiteral("ar"));
    auto *films = showTab(new MovieViewController);
    ui::TableView *table = films->movieTableView();
    ASSERT_EQ(table->numberOfSections(), 5);
    const auto strip = [table](int section) {
        auto *row = qobject_cast<MovieTableViewCell *>(table->cellForRow({section, 0}));
        return row ? row->movieCollectionView() : nullptr;
    };

    // The viewer drags the first row to the right, towards its later posters.
    ui::CollectionView *first = strip(0);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->layoutDirection(), Qt::RightToLeft);
    // The drag starts at the viewport centre and moves in ten 15-pixel steps, 150 pixels to the
    // right in all. In a right-to-left strip, that pushes the x offset above zero.
    const QPoint from = first->viewport()->rect().center();
    QTest::mousePress(first->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(first->viewport(), from + QPoint(15 * step, 0));
    QTest::mouseRelease(first->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(150, 0));
    // This value is what section 0 must still show after the table has been scrolled away and
    // back.
    const int dragged = first->contentOffset().x();
    ASSERT_GT(dragged, 0);

    // Down to the end, so rows leave and their cells serve the others, and back up.
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("movieTableView")));
    settle(0.1);
    ASSERT_TRUE(tester.scroll(QStringLiteral("movieTableView"), 40));
    settle(0.1);
    // Every row must be back in place before the sections are visited one by one.
    ASSERT_EQ(table->contentOffset().y(), 0);

    for (int section = 0; section < table->numberOfSections(); ++section) {
        SCOPED_TRACE(section);
        // Bringing each row to the top makes its cell exist. `strip` returns null when
        // `cellForRow` gives no MovieTableViewCell, and the assert below catches that.
        table->scrollToItem({section, 0}, ui::ScrollPosition::Top, false);
        settle(0.1);
        ui::CollectionView *row = strip(section);
        ASSERT_TRUE(row);
        // A reused cell that carried section 0's offset into another row would show a non-zero x
        // here. Section 0 itself must still read exactly `dragged`.
        EXPECT_EQ(row->contentOffset().x(), section == 0 ? dragged : 0);
        if (section == 0)
            continue;
        // Never scrolled: the first poster stands wholly at the right edge, the next to its left.
        MovieCollectionViewCell *poster = posterAt(row, 0);
        ASSERT_TRUE(poster && poster->isVisible());
        const QRect shown = row->viewport()->rect();
        // Right edges are equal and the poster lies wholly inside the viewport. The next poster's
        // right edge must lie left of this one's left edge, so the two never overlap.
        EXPECT_EQ(poster->geometry().right(), shown.right());
        EXPECT_TRUE(shown.contains(poster->geometry()));
        MovieCollectionViewCell *next = posterAt(row, 1);
        ASSERT_TRUE(next);
        EXPECT_LT(next->geometry().right(), poster->geometry().left());
    }
}

TEST_F(TabsTest, AStarTapBurstOnAStripWithTheServiceSlowSendsOnceAndShowsTheAnswer)
{
    auto *series = showTab(new SeriesViewController);
    ASSERT_EQ(series->seriesTableView()->numberOfSections(), 3);
    settle();
    // The lambda looks up row (0, 0) on every call rather than keeping a pointer, so it always
    // gets whichever cell shows that row at the moment.
    expectStarTapBurstSendsOnce([series] {
        auto *r = qobject_cast<SeriesTableViewCell *>(series->seriesTableView()->cellForRow({0, 0}));
        return r ? r->seriesCollectionView() : nullptr;
    });
}

TEST_F(TabsTest, SeriesTabFavouriteIsMarkedInEverySectionAndAChosenTitleIsPushed)
{
    auto *series = showTab(new SeriesViewController);
    ASSERT_EQ(series->seriesTableView()->numberOfSections(), 3);
    auto *row = qobject_cast<SeriesTableViewCell *>(series->seriesTableView()->cellForRow({0, 0}));
    ASSERT_TRUE(row);
    settle();
    // Same fresh lookup as above: the star helper may ask for the strip several times, before and
    // after logging in.
    const auto firstRow = [series] {
        auto *r = qobject_cast<SeriesTableViewCell *>(series->seriesTableView()->cellForRow({0, 0}));
        return r ? r->seriesCollectionView() : nullptr;
    };
    expectStarTogglesBehindLogin(firstRow);

    MovieCollectionViewCell *poster = posterAt(firstRow(), 0);
    const qint64 id = poster->didReceivedSectionMovieDetailsViewModel()->movieId();
    // Each poster in this file is clicked at the same point: horizontally centred, 10 pixels above
    // its bottom edge.
    QTest::mouseClick(poster, Qt::LeftButton, Qt::NoModifier, QPoint(poster->width() / 2, poster->height() - 10));
    settle();
    auto *details = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->movieViewModel.movieIdParameter, id);
    // Three controllers means the root, the series tab and the details on top.
    EXPECT_EQ(nav->viewControllers().size(), 3) << "the tab stays under the details";
}

TEST_F(TabsTest, AFailedLoadShowsTryAgainWhichLoadsTheSections)
{
    // The service is broken before the push, so the tab's first load is the one that fails.
    breakService();
    auto *films = new MovieViewController;
    nav->pushViewController(films, false);
    settle();
    ASSERT_TRUE(passGate([&] { return showsEmptyStateIn(films->view()); }));
    useService();
    ASSERT_TRUE(tapTryAgainIn(films->view()));
    // Try again must load all five sections, and the empty state must then be gone.
    ASSERT_TRUE(passGate([&] { return films->movieTableView()->numberOfSections() == 5; }));
    EXPECT_FALSE(showsEmptyStateIn(films->view()));
}

class SearchTest : public BrowseScreenFixture {
protected:
    SearchViewController *openSearch()
    {
        // The gate waits for the first page of results. A null return is passed on for the caller
        // to assert.
        auto *search = open<SearchViewController>(ControllerType::Search{});
        if (search)
            passGate([&] { return search->searchCollectionViewController()->numberOfItems(0) > 0; });
        return search;
    }
};

// Runs once per language code given at the instantiation below, and the test names come from the
// code itself.
class SearchLanguageTest : public SearchTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(SearchLanguageTest, SuggestionsFollowTheTypedTextAndAChosenOneSearchesFromPageOne)
{
    const QString language = QString::fromLatin1(GetParam());
    useLanguage(language);
    SearchViewController *search = openSearch();
    ASSERT_TRUE(search);
    // The first search has no keyword: everything, page 1.
    EXPECT_EQ(requestsTo(kSearchPath).first().queryItemValue("keyword"), "");
    // The unfiltered first search must already have returned titles before any paging.
    ASSERT_FALSE(search->searchListViewModel()->arrayOfMovieTitles().isEmpty());
    ASSERT_TRUE(scrollForMore(search->searchCollectionViewController()));
    // A page holds 12 titles, as the other search tests assert, so more than 12 items together
    // with page number 2 means the second page was appended.
    ASSERT_TRUE(waitUntil([&] { return search->searchListViewModel()->pageNumber() == 2 && search->searchCollectionViewController()->numberOfItems(0) > 12; }));

    // Mixed case is typed on purpose: every offered suggestion must contain "river" whatever its
    // case.
    ASSERT_TRUE(tester.type(QStringLiteral("searchBarTextField"), QStringLiteral("rIVer")));
    const QStringList offered = search->dropDownMenu()->dataSource();
    ASSERT_FALSE(offered.isEmpty());
    for (const QString &title : offered)
        EXPECT_TRUE(title.contains("river", Qt::CaseInsensitive)) << title.toStdString();
    EXPECT_TRUE(search->dropDownMenu()->isShown());
    settle(0.2);
    EXPECT_FALSE(tester.screenshot(QStringLiteral("search-suggestions-%1").arg(language)).isEmpty());

    // The suggestion list is looked up by object name anywhere under the fixture window, and its
    // first row is clicked at its centre.
    auto *list = window->findChild<QListWidget *>(QStringLiteral("dropDownList"));
    ASSERT_TRUE(list);
    QListWidgetItem *firstRow = list->item(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(firstRow).center());
    EXPECT_EQ(search->searchBarTextField()->text(), offered.first());
    // The old results are cleared before the new answer arrives, so no titles from the earlier
    // search stay on screen meanwhile.
    EXPECT_EQ(search->searchCollectionViewController()->numberOfItems(0), 0) << "the grid empties at once";
    ASSERT_TRUE(waitUntil([&] { return search->searchCollectionViewController()->numberOfItems(0) > 0; }));
    // The grid had reached page 2 above, so this checks that choosing a suggestion resets paging
    // rather than continuing from page 2.
    const QUrlQuery last = requestsTo(kSearchPath).last();
    EXPECT_EQ(last.queryItemValue("keyword"), offered.first());
    EXPECT_EQ(last.queryItemValue("page"), "1") << "a new keyword starts again at page 1";
    screenshotWhenPostersShow(search->searchCollectionViewController(), QStringLiteral("search-%1").arg(language));
}

INSTANTIATE_TEST_SUITE_P(Languages, SearchLanguageTest, ::testing::Values("en", "ar"),
                         [](const auto &info) { return std::string(info.param); });

TEST_F(SearchTest, ReturnKeySearchesWithoutSuggestionsWhenLiveTvIsNotOfferedAndAResultLeavesTheSearch)
{
    // The flag is stored before the search opens, so the search reads it already off from the
    // start.
    defaults.store().setValue(QStringLiteral("isShowTV"), false);
    SearchViewController *search = openSearch();
    ASSERT_TRUE(search);
    ASSERT_TRUE(tester.type(QStringLiteral("searchBarTextField"), QStringLiteral("no title is called this")));
    // With that setting off, typing alone shows no suggestions, and only Return sends the keyword.
    EXPECT_FALSE(search->dropDownMenu()->isShown());
    QTest::keyClick(search->searchBarTextField(), Qt::Key_Return);
    // The wait ends once the last logged search request carries the typed keyword, which proves
    // Return sent it.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kSearchPath).last().queryItemValue("keyword") == "no title is called this"; }));
    settle();
    EXPECT_EQ(search->searchCollectionViewController()->numberOfItems(0), 0);
    EXPECT_TRUE(alerts().isEmpty()) << "an empty result is no error";

    // An empty field with Return searches for everything again, so there is a poster to choose.
    search->searchBarTextField()->clear();
    QTest::keyClick(search->searchBarTextField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return search->searchCollectionViewController()->numberOfItems(0) > 0; }));
    MovieCollectionViewCell *poster = posterAt(search->searchCollectionViewController(), 0);
    ASSERT_TRUE(poster);
    const qint64 id = poster->didReceivedSectionMovieDetailsViewModel()->movieId();
    QTest::mouseClick(poster, Qt::LeftButton, Qt::NoModifier, QPoint(poster->width() / 2, poster->height() - 10));
    settle();
    // The search was pushed above the opener, so a stack of two means the details replaced the
    // search rather than opening above it.
    ASSERT_EQ(nav->viewControllers().size(), 2) << "the search is gone from under the details";
    auto *details = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->movieViewModel.movieIdParameter, id);
}

TEST_F(SearchTest, LeavingTheSearchLeavesNoWindowBehind)
{
    SearchViewController *search = openSearch();
    ASSERT_TRUE(search);
    ASSERT_TRUE(tester.type(QStringLiteral("searchBarTextField"), QStringLiteral("river")));
    QTest::keyClick(search->searchBarTextField(), Qt::Key_Return);
    settle();
    // QPointer becomes null if the field is destroyed, which lets the check below tell a deleted
    // field from one left without a parent.
    QPointer<QWidget> field = search->searchBarTextField();
    nav->popViewController(false);
    settle();
    // Deferred deletions are run first, so only widgets that truly outlive the pop are counted.
    ScreenTester::flushDeletes();
    // Apart from the fixture's own window, no top-level widget may still be visible.
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top != window.get() && top->isVisible()) << top->metaObject()->className() << " "
                                                               << top->objectName().toStdString();
    EXPECT_TRUE(!field || field->parent()) << "the search field would live on as a window of its own";
}

TEST_F(SearchTest, AFailedFirstSearchShowsTryAgainAndAFailedPageAnAlert)
{
    breakService();
    auto *search = open<SearchViewController>(ControllerType::Search{});
    ASSERT_TRUE(passGate([&] { return showsEmptyStateIn(search->view()); }));
    useService();
    ASSERT_TRUE(tapTryAgainIn(search->view()));
    // Exactly 12 items means the retried first page arrived, and only that page.
    ASSERT_TRUE(passGate([&] { return search->searchCollectionViewController()->numberOfItems(0) == 12; }));

    breakService();
    ASSERT_TRUE(scrollForMore(search->searchCollectionViewController()));
    // The failed further page must end in an alert within 20 seconds. The page number must stay at
    // 1 and the load-more footer must stop its spinner.
    ASSERT_TRUE(waitUntil([&] { return !alerts().isEmpty(); }, 20000));
    EXPECT_EQ(search->searchListViewModel()->pageNumber(), 1);
    EXPECT_FALSE(ui::LoadMoreFooter::of(search->searchCollectionViewController())->isLoading());
}

TEST_F(SearchTest, AFailedFirstSearchKeepsTheFieldAndBackWithinReach)
{
    breakService();
    auto *search = open<SearchViewController>(ControllerType::Search{});
    ASSERT_TRUE(search);
    ASSERT_TRUE(passGate([&] { return showsEmptyStateIn(search->view()); }));
    // The failed load must not hide the navigation bar, and the search field must still be
    // visible.
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_TRUE(search->searchBarTextField()->isVisible());
    EXPECT_FALSE(tester.screenshot(QStringLiteral("search-failed-first-load")).isEmpty());
    ASSERT_TRUE(tester.tap(QStringLiteral("navigationBackButton"))) << "the viewer can leave";
    settle();
    // The back button in the navigation bar must return to the screen the search was opened from.
    EXPECT_EQ(nav->topViewController(), opener);
}

/// The titles of the results grid: every one must belong to the keyword now searched.
static QStringList shownTitles(SearchViewController *search)
{
    QStringList titles;
    // A title without a name counts as empty text, which then fails the "river" check in the test
    // below.
    for (const auto &title : search->searchListViewModel()->data())
        titles << title.title.value_or(QString());
    return titles;
}

TEST_F(SearchTest, ANewKeywordWhileTheLastSearchIsOnItsWayShowsOnlyItsOwnResults)
{
    // Each case leaves one earlier search request still waiting for its answer, then types a new
    // keyword.
    struct Case {
        const char *name;
        /// Leaves a request of the search before on its way.
        std::function<void(SearchViewController *)> leaveOnItsWay;
    };
    const Case cases[] = {
        {"a search on its way",
         [](SearchViewController *search) {
             search->searchBarTextField()->clear();
             QTest::keyClick(search->searchBarTextField(), Qt::Key_Return);
         }},
        {"a further page on its way",
         [this](SearchViewController *search) {
             // Captures `this` because `scrollForMore` belongs to the fixture. The assert inside
             // this void lambda ends only the lambda, not the test.
             ASSERT_TRUE(scrollForMore(search->searchCollectionViewController()));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SearchViewController *search = openSearch();
        ASSERT_TRUE(search);
        ASSERT_EQ(search->searchCollectionViewController()->numberOfItems(0), 12);
        // Every search answers late, in the order asked: the old one first.
        ASSERT_EQ(sandbox->control({{"slow", QJsonArray{"search"}}, {"slow_ms", 1500}}).status, 200);
        // Counting the requests already sent lets the two waits below confirm that first the
        // earlier request and then the "river" request went out.
        const int asked = int(requestsTo(kSearchPath).size());
        c.leaveOnItsWay(search);
        ASSERT_TRUE(waitUntil([&] { return requestsTo(kSearchPath).size() == asked + 1; }));
        ASSERT_TRUE(tester.type(QStringLiteral("searchBarTextField"), QStringLiteral("river")));
        QTest::keyClick(search->searchBarTextField(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return requestsTo(kSearchPath).size() == asked + 2; }));

        ASSERT_TRUE(waitUntil([&] { return search->searchCollectionViewController()->numberOfItems(0) > 0; }, 20000));
        // Answers come back in the order they were asked, so the older answer has already landed
        // by the time the grid fills. The extra settle gives any late update time to show before
        // the titles are read.
        settle(0.2);
        const QStringList titles = shownTitles(search);
        // The grid count must equal the model's titles, every one of them about "river", and
        // paging must be back at page 1.
        EXPECT_EQ(search->searchCollectionViewController()->numberOfItems(0), titles.size());
        for (const QString &title : titles)
            EXPECT_TRUE(title.contains(QStringLiteral("river"), Qt::CaseInsensitive)) << title.toStdString();
        EXPECT_EQ(search->searchListViewModel()->pageNumber(), 1);

        // Reset removes the slowness before the next case, and popping to the root lets
        // `openSearch` start a fresh search.
        ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
        nav->popToRootViewController(false);
        settle();
    }
}

class PersonalListsTest : public BrowseScreenFixture {
protected:
    /// The viewer's favourites: exactly `ids`, newest last.
    void favourites(const std::vector<qint64> &ids)
    {
        // Always page 1: once the titles on it are removed, the remaining favourites move up to
        // fill it.
        std::optional<Result<Favorite>> mine = callAndWait<Favorite>(LumoDoruduEndpoint::favoriate{1});
        // `page` only counts rounds, at most nine. The loop also stops when a fetch fails or comes
        // back empty.
        for (int page = 1; mine && mine->isSuccess() && page < 10; ++page) {
            // A title without an id is sent for removal as id 0.
            for (const Movie &m : orEmpty(mine->value().data))
                ASSERT_TRUE(callAndWait<ResponseModel>(LumoDoruduEndpoint::removeMovieFromFavorite{m.id.value_or(0)}));
            mine = callAndWait<Favorite>(LumoDoruduEndpoint::favoriate{1});
            if (orEmpty(mine->value().data).empty())
                break;
        }
        // Titles are added in the order given, so the last id becomes the newest favourite.
        for (qint64 id : ids)
            ASSERT_TRUE(callAndWait<ResponseModel>(LumoDoruduEndpoint::addMovieToFavorite{id}));
    }
    // Sends one request through NetworkEngine and waits up to 20 seconds for its callback. The
    // optional stays empty if no answer comes in that time.
    template <class T>
    static std::optional<Result<T>> callAndWait(const LumoDoruduEndpoint &endpoint)
    {
        std::optional<Result<T>> result;
        NetworkEngine::request<T>(endpoint, [&](Result<T> r) { result.emplace(std::move(r)); });
        waitUntil([&] { return result.has_value(); }, 20000);
        return result;
    }
    // Its decoder ignores the body. With this type, `callAndWait` only tells whether a reply
    // arrived, not what it contained.
    struct AnyReply {
        static AnyReply decode(json::Reader &) { return {}; }
    };
    /// The first titles of the films tab and of the series tab.
    void SetUp() override
    {
        BrowseScreenFixture::SetUp();
        const auto films = callAndWait<MovieSectionsReply>(LumoDoruduEndpoint::movies{});
        const auto series = callAndWait<SeriesSectionsReply>(LumoDoruduEndpoint::series{});
        ASSERT_TRUE(films && films->isSuccess() && series && series->isSuccess());
        // The first films section must hold at least two titles and the first series section at
        // least one. Missing ids read as 0.
        kFilm = films->value().at(0).titles().at(0).idOrZero();
        kFilm2 = films->value().at(0).titles().at(1).idOrZero();
        kSeries = series->value().at(0).titles().at(0).idOrZero();
    }
    // Zero until SetUp reads the real ids from the service.
    qint64 kFilm = 0;
    qint64 kFilm2 = 0;
    qint64 kSeries = 0;
};

class PersonalListsLanguageTest : public PersonalListsTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        PersonalListsTest::SetUp();
        // The language is switched after the base SetUp has read the ids, so it affects only the
        // screens opened by the test.
        useLanguage(QString::fromLatin1(GetParam()));
    }
    // Screenshot names carry the language code, for example "favourites" gives "favourites-ar".
    QString shot(const char *name) const { return QStringLiteral("%1-%2").arg(QLatin1String(name), QLatin1String(GetParam())); }
};

TEST_P(PersonalListsLanguageTest, FavouritesSplitFilmsAndSeriesAndAChosenTitleOpensAboveThem)
{
    signIn();
    // Two films and one series are added, so the films page must show 2 titles and the series page
    // 1.
    favourites({kFilm, kSeries, kFilm2});
    auto *favs = open<MainFavoriateViewController>(ControllerType::favoriate{});
    ASSERT_TRUE(favs);
    // The pager must not take input until a page has loaded, and it must take input once one has.
    EXPECT_FALSE(ui::isUserInteractionEnabled(favs->view())) << "closed until a page has loaded";
    FavoriateViewController *films = favs->viewControlers.at(0);
    ASSERT_TRUE(passGate([&] { return films->favoriatesCollectionView()->numberOfItems(0) == 2; }));
    EXPECT_TRUE(ui::isUserInteractionEnabled(favs->view()));
    EXPECT_TRUE(favs->bar()->isVisible());
    for (const Movie &m : films->favoriateListViewModel()->movies())
        EXPECT_TRUE(m.belongsOnFilmsPage());
    screenshotWhenPostersShow(films->favoriatesCollectionView(), shot("favourites"));

    // `pagerButton1` switches the pager to its second page, the series.
    ASSERT_TRUE(tester.tap(QStringLiteral("pagerButton1")));
    FavoriateViewController *series = favs->viewControlers.at(1);
    ASSERT_TRUE(passGate([&] { return series->favoriatesCollectionView()->numberOfItems(0) == 1; }));
    EXPECT_EQ(series->favoriateListViewModel()->movies().front().id, kSeries);

    // The star writes its change into the page, so a second tap sends the opposite request.
    MovieCollectionViewCell *poster = posterAt(series->favoriatesCollectionView(), 0);
    ASSERT_TRUE(poster && poster->showsFilledStar());
    ASSERT_TRUE(tapStar(series->favoriatesCollectionView()));
    ASSERT_TRUE(waitUntil([&] { return !posterAt(series->favoriatesCollectionView(), 0)->showsFilledStar(); }));
    // `value_or(1)` counts a missing mark as a favourite, so this passes only if the tap left an
    // explicit zero in the page model.
    EXPECT_FALSE(series->favoriateListViewModel()->movies().front().isFav.value_or(1));
    ASSERT_TRUE(tapStar(series->favoriatesCollectionView()));
    ASSERT_TRUE(waitUntil([&] { return posterAt(series->favoriatesCollectionView(), 0)->showsFilledStar(); }));

    poster = posterAt(series->favoriatesCollectionView(), 0);
    QTest::mouseClick(poster, Qt::LeftButton, Qt::NoModifier, QPoint(poster->width() / 2, poster->height() - 10));
    settle();
    // The stack holds the opener, the favourites and the details, so the favourites are not popped
    // when a title opens.
    ASSERT_EQ(nav->viewControllers().size(), 3) << "the favourites stay under the details";
    EXPECT_TRUE(dynamic_cast<MovieDetailsViewController *>(nav->topViewController()));
}

TEST_F(PersonalListsTest, AFailedFirstLoadKeepsBackAndTryAgainWithinReachInFavouritesAndHistory)
{
    signIn();
    // The same failure and retry path is run for the favourites first, then for the history.
    for (bool history : {false, true}) {
        SCOPED_TRACE(history ? "history" : "favourites");
        breakService();
        ParentViewController *page = nullptr;
        ui::ViewController *pager = nullptr;
        if (history) {
            auto *h = open<MainWatchHistoryViewController>(ControllerType::history{});
            pager = h;
            page = h->viewControllers.at(0);
        } else {
            auto *f = open<MainFavoriateViewController>(ControllerType::favoriate{});
            pager = f;
            page = f->viewControlers.at(0);
        }
        ASSERT_TRUE(passGate([&] { return showsEmptyStateIn(page->view()); }));
        // Unlike a successful first load, which keeps the pager closed until it arrives, a failed
        // load must leave the pager taking input.
        EXPECT_TRUE(ui::isUserInteractionEnabled(pager->view()));
        EXPECT_FALSE(nav->isNavigationBarHidden()) << "Back stays reachable";
        useService();
        ASSERT_TRUE(tapTryAgainIn(page->view()));
        ASSERT_TRUE(passGate([&] { return !showsEmptyStateIn(page->view()); }));
        const QString path = history ? kHistoryPath : kFavouritesPath;
        ASSERT_TRUE(waitUntil([&] { return !requestsTo(path).isEmpty(); }));
        // The retry must ask for page 1 again.
        EXPECT_EQ(requestsTo(path).last().queryItemValue("page"), "1");
        nav->popToRootViewController(false);
        settle();
    }
}

TEST_P(PersonalListsLanguageTest, HistoryLeavesBeforeTheDetailsOpen)
{
    signIn();
    // Each id is requested once so it has a chance to enter the history. Only the arrival of a
    // reply is checked.
    for (qint64 id : {kFilm, kSeries})
        ASSERT_TRUE(callAndWait<AnyReply>(LumoDoruduEndpoint::fetchMovieQualites{id, std::nullopt, std::nullopt}).has_value());
    auto *history = open<MainWatchHistoryViewController>(ControllerType::history{});
    WatchHistoryViewController *films = history->viewControllers.at(0);
    ASSERT_TRUE(passGate([&] { return films->watchHistoryCollectionView()->numberOfItems(0) > 0; }));
    screenshotWhenPostersShow(films->watchHistoryCollectionView(), shot("history"));
    MovieCollectionViewCell *poster = posterAt(films->watchHistoryCollectionView(), 0);
    ASSERT_TRUE(poster);
    QTest::mouseClick(poster, Qt::LeftButton, Qt::NoModifier, QPoint(poster->width() / 2, poster->height() - 10));
    settle();
    // Two controllers with the opener first means the history left the stack, and the details took
    // its place.
    ASSERT_EQ(nav->viewControllers().size(), 2);
    EXPECT_EQ(nav->viewControllers().first(), opener);
    EXPECT_TRUE(dynamic_cast<MovieDetailsViewController *>(nav->topViewController()));
}

TEST_F(PersonalListsTest, BackFromATitleFindsTheFavouritesWithTheirBarsAndBackLeavesThem)
{
    signIn();
    favourites({kFilm});
    auto *favs = open<MainFavoriateViewController>(ControllerType::favoriate{});
    ASSERT_TRUE(favs);
    FavoriateViewController *films = favs->viewControlers.at(0);
    ASSERT_TRUE(passGate([&] { return films->favoriatesCollectionView()->numberOfItems(0) == 1; }));
    // The asserts inside this lambda end only the lambda. Each round needs the details header
    // visible and the navigation bar hidden while the details show.
    const auto openTitle = [&] {
        MovieCollectionViewCell *poster = posterAt(films->favoriatesCollectionView(), 0);
        ASSERT_TRUE(poster);
        QTest::mouseClick(poster, Qt::LeftButton, Qt::NoModifier, QPoint(poster->width() / 2, poster->height() - 10));
        settle();
        auto *details = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
        ASSERT_TRUE(details);
        ASSERT_TRUE(passGate([&] { return details->headerNavigationMovieDetailsView()->isVisible(); }));
        EXPECT_TRUE(nav->isNavigationBarHidden()) << "the details have their own back control";
    };

    // Twice: coming back must not cost the way out the second time either.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        openTitle();
        // `backButton` is the details' own back control, not the navigation bar's.
        ASSERT_TRUE(tester.tap(QStringLiteral("backButton")));
        settle();
        // After each return, the favourites must be on top with the navigation bar, their own bar
        // and input all restored.
        ASSERT_EQ(nav->topViewController(), favs);
        EXPECT_FALSE(nav->isNavigationBarHidden()) << "Back is within reach again";
        EXPECT_TRUE(favs->bar()->isVisible());
        EXPECT_TRUE(ui::isUserInteractionEnabled(favs->view()));
    }
    screenshotWhenPostersShow(films->favoriatesCollectionView(), QStringLiteral("favourites-back-from-title"));
    // The navigation bar's back button must then leave the favourites for the opener.
    ASSERT_TRUE(tester.tap(QStringLiteral("navigationBackButton")));
    settle();
    EXPECT_EQ(nav->topViewController(), opener);
}

// Both personal-list language tests run in English and in Arabic, named by the language code.
INSTANTIATE_TEST_SUITE_P(Languages, PersonalListsLanguageTest, ::testing::Values("en", "ar"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
