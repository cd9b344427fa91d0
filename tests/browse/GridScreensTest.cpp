// The genre and actor grids against the local content service: pages, the end of the list, a
// failed page, a failed first load and its retry, the favourite star and a chosen title.
#include "browse/support/BrowseScreenFixture.h"

#include "browse/actor/ActorViewController.h"
#include "browse/genre/GenreViewController.h"
#include "details/MovieDetailsViewController.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/ScreenHelpers.h"

#include <set>

using namespace lumo;
using namespace lumo::test;

namespace {

const QString kGenrePath = QStringLiteral("/new_system/api/v1/getByGenres");
const QString kActorPath = QStringLiteral("/new_system/api/v1/getByActor");

class GenreGridTest : public BrowseScreenFixture {
protected:
    GenreViewController *openGenre(const QString &name)
    {
        auto *genre = open<GenreViewController>(ControllerType::genre{name});
        if (genre)
            passGate([&] { return !requestsTo(kGenrePath).isEmpty(); });
        return genre;
    }
    int items(GenreViewController *g) const { return g->genresCollectionView()->numberOfItems(0); }
    QString titleText() const
    {
        auto *label = qobject_cast<QLabel *>(navigationTitleLabel(nav));
        return label ? label->text() : QString();
    }
};

class GenreGridLanguageTest : public GenreGridTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(GenreGridLanguageTest, FirstPageThenEveryPageByScrollingUntilTheListEnds)
{
    const QString language = QString::fromLatin1(GetParam());
    useLanguage(language);
    GenreViewController *genre = openGenre(QStringLiteral("action"));
    ASSERT_TRUE(genre);
    ASSERT_TRUE(waitUntil([&] { return items(genre) > 0; }));
    EXPECT_EQ(items(genre), 12);
    EXPECT_EQ(titleText(), "Action") << "the genre's name, capitalised";
    const QUrlQuery first = requestsTo(kGenrePath).first();
    EXPECT_EQ(first.queryItemValue("genre"), "action");
    for (const char *key : {"year", "sortby", "sorttype"}) {
        EXPECT_TRUE(first.hasQueryItem(key)) << key;
        EXPECT_EQ(first.queryItemValue(key), "") << key;
    }
    screenshotWhenPostersShow(genre->genresCollectionView(), QStringLiteral("genre-%1").arg(language));

    int pages = 1;
    while (scrollForMore(genre->genresCollectionView()) && pages < 20) {
        ASSERT_TRUE(waitUntil([&] { return !ui::LoadMoreFooter::of(genre->genresCollectionView())->isLoading(); }, 20000));
        ++pages;
    }
    // The last page came without a next page: the footer stays quiet, nothing past it is asked.
    EXPECT_EQ(ui::LoadMoreFooter::of(genre->genresCollectionView())->state(), ui::LoadMoreFooter::State::NoMoreData);
    EXPECT_FALSE(scrollForMore(genre->genresCollectionView()));
    QStringList expected;
    for (int p = 1; p <= pages; ++p)
        expected << QString::number(p);
    EXPECT_EQ(pagesAskedOf(kGenrePath), expected);
    std::set<qint64> ids;
    for (const auto &t : genre->genreMovieListViewModel()->data())
        ids.insert(t.idOrZero());
    EXPECT_EQ(int(ids.size()), items(genre)) << "no title twice";
    EXPECT_GT(items(genre), 12);
}

INSTANTIATE_TEST_SUITE_P(Languages, GenreGridLanguageTest, ::testing::Values("en", "ar"));

TEST_F(GenreGridTest, AFailedFurtherPageShowsAnAlertAndIsAskedAgainOnTheNextScroll)
{
    GenreViewController *genre = openGenre(QStringLiteral("action"));
    ASSERT_TRUE(waitUntil([&] { return items(genre) == 12; }));
    breakService();
    ASSERT_TRUE(scrollForMore(genre->genresCollectionView()));
    ASSERT_TRUE(waitUntil([&] { return !alerts().isEmpty(); }, 20000));
    EXPECT_EQ(alerts().first()->title(), "Error");
    EXPECT_EQ(alerts().first()->message(), rawValue(NetworkError::unknownError));
    EXPECT_EQ(genre->genreMovieListViewModel()->pageNumber(), 1) << "the failed page is not skipped";
    EXPECT_FALSE(ui::LoadMoreFooter::of(genre->genresCollectionView())->isLoading());
    EXPECT_EQ(items(genre), 12);
    tapAlertButton(tester, alerts().first(), 0);

    useService();
    ASSERT_TRUE(scrollForMore(genre->genresCollectionView()));
    ASSERT_TRUE(waitUntil([&] { return items(genre) > 12; }, 20000));
    EXPECT_EQ(pagesAskedOf(kGenrePath), QStringList({"1", "2"}));
}

TEST_F(GenreGridTest, AFailedFirstLoadShowsTryAgainWhichLoadsTheFirstPage)
{
    breakService();
    auto *genre = open<GenreViewController>(ControllerType::genre{QStringLiteral("action")});
    ASSERT_TRUE(genre);
    ASSERT_TRUE(passGate([&] { return showsEmptyStateIn(genre->view()); }));
    EXPECT_EQ(emptyStateTextIn(genre->view()), rawValue(NetworkError::unknownError));
    EXPECT_EQ(items(genre), 0);

    useService();
    ASSERT_TRUE(tapTryAgainIn(genre->view()));
    ASSERT_TRUE(passGate([&] { return items(genre) == 12; }));
    EXPECT_FALSE(showsEmptyStateIn(genre->view()));
    EXPECT_EQ(pagesAskedOf(kGenrePath), QStringList({"1"}));
}

TEST_F(GenreGridTest, AGenreWithoutTitlesShowsAnEmptyGridAndNoMessage)
{
    GenreViewController *genre = openGenre(QStringLiteral("no such genre"));
    ASSERT_TRUE(genre);
    // An empty page without a further one: the list ends at once.
    ASSERT_TRUE(waitUntil([&] {
        return ui::LoadMoreFooter::of(genre->genresCollectionView())->state() == ui::LoadMoreFooter::State::NoMoreData;
    }));
    EXPECT_EQ(items(genre), 0);
    EXPECT_FALSE(showsEmptyStateIn(genre->view()));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(GenreGridTest, TheStarNeedsTheLoginThenAddsAndRemoves)
{
    GenreViewController *genre = openGenre(QStringLiteral("drama"));
    ASSERT_TRUE(waitUntil([&] { return items(genre) > 0; }));
    settle();
    expectStarTogglesBehindLogin(genre->genresCollectionView());
}

TEST_F(GenreGridTest, AStarTapBurstWithTheServiceSlowSendsOnceAndShowsTheAnswer)
{
    GenreViewController *genre = openGenre(QStringLiteral("drama"));
    ASSERT_TRUE(waitUntil([&] { return items(genre) > 0; }));
    settle();
    expectStarTapBurstSendsOnce([genre] { return genre->genresCollectionView(); });
}

TEST_F(GenreGridTest, AChosenTitleLeavesTheGridAndOpensOnTheOpenersStack)
{
    GenreViewController *genre = openGenre(QStringLiteral("action"));
    ASSERT_TRUE(waitUntil([&] { return items(genre) > 0; }));
    settle();
    MovieCollectionViewCell *poster = posterAt(genre->genresCollectionView(), 1);
    ASSERT_TRUE(poster);
    const qint64 id = poster->didReceivedSectionMovieDetailsViewModel()->movieId();
    QTest::mouseClick(poster, Qt::LeftButton, Qt::NoModifier, QPoint(poster->width() / 2, poster->height() - 10));
    settle();
    ASSERT_EQ(nav->viewControllers().size(), 2);
    EXPECT_EQ(nav->viewControllers().first(), opener);
    auto *details = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->movieViewModel.movieIdParameter, id);
}

class ActorGridTest : public BrowseScreenFixture {};

TEST_F(ActorGridTest, ShowsTheFirstPageOnlyAndScrollingAsksNothingMore)
{
    for (const char *language : {"en", "ar"}) {
        useLanguage(QString::fromLatin1(language));
        auto *actor = open<ActorViewController>(ControllerType::actor{QStringLiteral("Layla Haddad")});
        ASSERT_TRUE(actor);
        ASSERT_TRUE(passGate([&] { return actor->actorCollectionView()->numberOfItems(0) > 0; }));
        EXPECT_EQ(qobject_cast<QLabel *>(navigationTitleLabel(nav))->text(), "Layla Haddad");
        screenshotWhenPostersShow(actor->actorCollectionView(), QStringLiteral("actor-%1").arg(QLatin1String(language)));
        EXPECT_EQ(ui::LoadMoreFooter::of(actor->actorCollectionView()), nullptr) << "no footer, so no further page";
        nav->popToRootViewController(false);
        settle();
    }
    const QList<QUrlQuery> asked = requestsTo(kActorPath);
    ASSERT_EQ(asked.size(), 2);
    for (const QUrlQuery &q : asked) {
        EXPECT_EQ(q.queryItems().size(), 2);
        EXPECT_EQ(q.queryItemValue("actor"), "Layla Haddad");
        EXPECT_EQ(q.queryItemValue("page"), "1");
    }
}

} // namespace
