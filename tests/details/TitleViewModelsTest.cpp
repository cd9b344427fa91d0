// The title, season, episode, comment, reason and similar-title view models, without widgets.
#include "details/MovieViewModel.h"
#include "details/comments/CommentListViewModel.h"
#include "details/report/ReasonListViewModel.h"
#include "details/seasons/EpisodeLastSeen.h"
#include "details/similar/PerformSimilarMovieListViewModel.h"
#include "support/ScopedObjectStore.h"

#include <gtest/gtest.h>

using namespace lumo;

namespace {

MovieViewModel withMovie(const std::function<void(Movie &)> &fill)
{
    MovieViewModel vm;
    vm.movie = Movie{};
    fill(*vm.movie);
    return vm;
}

// A null date leaves the comment's date unset. The sort tests use that to cover a missing date
// next to dates that cannot be read. The body is always set.
Movie::MovieComment commentAt(const char *date, const char *body)
{
    Movie::MovieComment c;
    if (date)
        c.date = QString::fromLatin1(date);
    c.body = QString::fromLatin1(body);
    return c;
}

// Returns the comment bodies in the view model's current order. An absent body becomes the empty
// text, so the order checks compare plain lists.
std::vector<QString> bodies(const CommentListViewModel &vm)
{
    std::vector<QString> out;
    for (const auto &c : vm.comments)
        out.push_back(c.body.value_or(QString()));
    return out;
}

// Wraps the given comments in a successful Comment reply. The next-page text is absent unless
// given; the paging test shows that hasMorePages does not depend on it.
Result<Comment> page(std::vector<Movie::MovieComment> data, std::optional<QString> next = std::nullopt)
{
    return Result<Comment>::success(Comment{1, std::move(data), std::move(next)});
}

// Builds a season whose title is set only when given. Each episode's display name is set only when
// given, so a null entry leaves it absent. Each episode's title is "key" plus its 1-based
// position.
Movie::MovieSeason season(const char *title, std::vector<const char *> episodeNames)
{
    Movie::MovieSeason s;
    if (title)
        s.title = QString::fromLatin1(title);
    std::vector<Movie::MovieSeason::SeasonEpisode> episodes;
    int n = 0;
    for (const char *name : episodeNames) {
        Movie::MovieSeason::SeasonEpisode e;
        if (name)
            e.episode = QString::fromLatin1(name);
        e.title = QStringLiteral("key%1").arg(++n);
        episodes.push_back(e);
    }
    s.episodes = episodes;
    return s;
}

} // namespace

TEST(MovieViewModelTexts, ViewsAndCommentCounts)
{
    struct Case {
        std::optional<qint64> count;
        std::optional<QString> views;
        std::optional<QString> comments;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {0, "0 Views", "0"},
        {999, "999 Views", "999"},
        {1000, "1.00K Views", "1K"},
        {1500, "1.50K Views", "1K"},
        {999994, "999.99K Views", "999K"},
        // Would round up to "1000.00K": shown in millions instead.
        {999995, "1.00M Views", "999K"},
        {999999, "1.00M Views", "999K"},
        {1000000, "1.00M Views", "1M"},
        {2750000, "2.75M Views", "2M"},
    };
    // The count, or -1 when absent, is streamed into each expectation so a failing row can be
    // identified.
    for (const Case &c : cases) {
        const MovieViewModel vm = withMovie([&](Movie &m) {
            m.views = c.count;
            m.comments_count = c.count;
        });
        EXPECT_EQ(vm.viewsText(), c.views) << c.count.value_or(-1);
        EXPECT_EQ(vm.commentsCountText(), c.comments) << c.count.value_or(-1);
    }
    // A view model with no movie has neither text.
    EXPECT_EQ(MovieViewModel{}.viewsText(), std::nullopt);
    EXPECT_EQ(MovieViewModel{}.commentsCountText(), std::nullopt);
}

// The table shows that absent and 0 are not favourites and any positive flag (1 or 2) is.
TEST(MovieViewModelFavourite, OnePredicateForRequestStarAndMessage)
{
    // "isFav" 2 counts as a favourite everywhere: a removal is sent and the star is filled.
    for (const auto &[flag, expected] : std::vector<std::pair<std::optional<qint64>, bool>>{
             {std::nullopt, false}, {0, false}, {1, true}, {2, true}}) {
        const MovieViewModel vm = withMovie([&](Movie &m) { m.isFav = flag; });
        EXPECT_EQ(vm.isFavourite(), expected) << flag.value_or(-1);
    }
    EXPECT_FALSE(MovieViewModel{}.isFavourite());
}

// The two comments are given oldest first (1 Jan, then 2 Jan). After apply, the front one is
// "new", so apply orders comments newest first. The single similar title ends up in a similar-list
// view model built from the load.
TEST(MovieViewModelLoad, KeepsTheRecordNewestCommentFirstAndTheSimilarList)
{
    MovieViewModel vm;
    vm.movieIdParameter = 7;
    Movie movie;
    movie.id = 7;
    movie.comments = std::vector<Movie::MovieComment>{commentAt("2024-01-01 10:00:00", "old"),
                                                      commentAt("2024-01-02 10:00:00", "new")};
    SimilarMovie similar;
    similar.id = 8;
    vm.apply(TitleLoad{std::nullopt, movie, std::vector<SimilarMovie>{similar}});
    ASSERT_TRUE(vm.movie);
    EXPECT_EQ(vm.movie->comments->front().body, QStringLiteral("new"));
    ASSERT_TRUE(vm.similarMovieListViewModel);
    EXPECT_EQ(vm.similarMovieListViewModel->similarMovies.size(), 1u);

    // Similar titles that could not be fetched leave the title with an empty strip.
    MovieViewModel partial;
    // A load with no similar list still creates a similar-list view model, empty, rather than
    // leaving it unset.
    partial.apply(TitleLoad{std::nullopt, movie, std::nullopt});
    EXPECT_TRUE(partial.movie);
    ASSERT_TRUE(partial.similarMovieListViewModel);
    EXPECT_TRUE(partial.similarMovieListViewModel->similarMovies.empty());
}

// Cases where the reply succeeds but carries a code. Codes containing the lower-case text "error"
// count as failures ("error", "some_error_here"); "Error", "done" and an absent code do not. The
// message plays no part. Each failure comes back as unknownError.
TEST(MovieViewModelLoad, ActionRepliesJudgedByTheirCode)
{
    struct Case {
        std::optional<QString> code;
        std::optional<QString> message;
        bool fails;
    };
    const Case cases[] = {{"done", "ok", false},      {std::nullopt, "error", false}, {"Error", "x", false},
                          {"error", "x", true},       {"some_error_here", "", true}};
    for (const Case &c : cases) {
        const auto error = actionReplyError(Result<ResponseModel>::success(ResponseModel{c.code, c.message}));
        EXPECT_EQ(error.has_value(), c.fails) << c.code.value_or("-").toStdString();
        if (c.fails) {
            EXPECT_EQ(*error, NetworkError::unknownError);
        }
    }
    // A transport-level failure is passed through with its own error instead of being turned into
    // unknownError.
    EXPECT_EQ(actionReplyError(Result<ResponseModel>::failure(NetworkError::faieldDecode)), NetworkError::faieldDecode);
}

// The series has two seasons, so only indexes 0 and 1 are valid. Index 2, index -1 and a model
// without a movie all give no season view model.
TEST(SeasonViewModels, EpisodesAndSeasonsByIndex)
{
    Movie series;
    series.title = QStringLiteral("Dark");
    series.seasons = std::vector<Movie::MovieSeason>{season("2", {"E1", "E2"}), season(nullptr, {})};
    MovieViewModel vm;
    vm.movie = series;

    // The tab model for a season carries the season only. Its movie stays unset, and its title is
    // the season's own text "2".
    const auto tab = vm.seasonViewModel(0);
    ASSERT_TRUE(tab);
    EXPECT_FALSE(tab->movie);
    EXPECT_EQ(tab->seasonTitle(), QStringLiteral("2"));
    EXPECT_FALSE(vm.seasonViewModel(2));
    EXPECT_FALSE(vm.seasonViewModel(-1));
    EXPECT_FALSE(MovieViewModel{}.seasonViewModel(0));

    // The full season page carries the series. Its episode rows do not carry it; only the single
    // episode from episodeViewModel(i) does, which is what recording an episode needs.
    const auto page = vm.fullSeasonViewModel(0);
    ASSERT_TRUE(page && page->movie);
    const auto rows = page->episodeViewModels();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0].movie);
    EXPECT_EQ(rows[1].displayName(), QStringLiteral("E2"));
    const auto second = page->episodeViewModel(1);
    ASSERT_TRUE(second && second->movie);
    EXPECT_EQ(second->key(), QStringLiteral("key2"));
    // With two episodes, index 2 is out of range and gives none.
    EXPECT_FALSE(page->episodeViewModel(2));

    // A default season with no episode list gives no rows and no single episode.
    SeasonViewModel noList;
    EXPECT_TRUE(noList.episodeViewModels().empty());
    EXPECT_FALSE(noList.episodeViewModel(0));
}

// Records are keyed by series title and season title. The second S/1 record replaces E5 with E2,
// so four writes leave three rows: S/1, S/2 and the untitled pair.
TEST(EpisodeLastSeenRecord, OneRecordPerSeriesAndSeasonTitleKeptAcrossRestarts)
{
    test::ScopedObjectStore scoped;
    db::ObjectStore &store = scoped.store();

    ASSERT_TRUE(EpisodeLastSeen::record(store, "S", "1", "E5"));
    ASSERT_TRUE(EpisodeLastSeen::record(store, "S", "1", "E2"));
    ASSERT_TRUE(EpisodeLastSeen::record(store, "S", "2", "E1"));
    // Untitled series and seasons share one record with empty texts.
    ASSERT_TRUE(EpisodeLastSeen::record(store, "", "", "E9"));
    EXPECT_EQ(store.count<EpisodeLastSeen>(), 3);

    // A second store opened on the same file shows that the records were written to disk, not kept
    // only in the first store object.
    db::ObjectStore reopened(scoped.path());
    ASSERT_TRUE(reopened.isOpen());
    EXPECT_EQ(EpisodeLastSeen::find(reopened, "S", "1")->episodeTitle, QStringLiteral("E2"));
    EXPECT_EQ(EpisodeLastSeen::find(reopened, "S", "2")->episodeTitle, QStringLiteral("E1"));
    EXPECT_EQ(EpisodeLastSeen::find(reopened, "", "")->episodeTitle, QStringLiteral("E9"));
    // Whole, case-sensitive texts.
    EXPECT_FALSE(EpisodeLastSeen::find(reopened, "s", "1"));
    EXPECT_FALSE(EpisodeLastSeen::find(reopened, "S ", "1"));
}

// Records whose titles are absent are skipped, even by a search for empty texts. "match" and
// "later" are equal, so the result 2 shows that the first matching index wins.
TEST(EpisodeLastSeenRecord, LookupSkipsRecordsWithAbsentTitles)
{
    EpisodeLastSeen absent;
    EpisodeLastSeen other;
    other.seariesTitle = QString("S");
    other.seasonTitle = QString("2");
    EpisodeLastSeen match = other;
    match.seasonTitle = QString("1");
    EpisodeLastSeen later = match;
    EXPECT_EQ(EpisodeLastSeen::firstIndex({absent, other, match, later}, "S", "1"), 2u);
    // A record with absent titles is not found by a search for empty texts.
    EXPECT_EQ(EpisodeLastSeen::firstIndex({absent}, "", ""), std::nullopt);
}

// A record made from a season page uses the series title, the season's title and the display name
// of the episode at the given index. The second episode was built with a null name.
TEST(EpisodeLastSeenRecord, RecordsTheEpisodeOfASeasonPage)
{
    test::ScopedObjectStore scoped;
    Movie series;
    series.title = QStringLiteral("Desert Winds");
    SeasonViewModel page{season("1", {"Episode 1", nullptr}), series};
    ASSERT_TRUE(EpisodeLastSeen::record(scoped.store(), page, 0));
    EXPECT_EQ(EpisodeLastSeen::find(scoped.store(), "Desert Winds", "1")->episodeTitle, QStringLiteral("Episode 1"));
    // A missing display name is recorded as the empty text.
    ASSERT_TRUE(EpisodeLastSeen::record(scoped.store(), page, 1));
    EXPECT_EQ(EpisodeLastSeen::find(scoped.store(), "Desert Winds", "1")->episodeTitle, QString(""));
}

// The store path cannot be created, so the store stays closed. Both calls report failure through
// their return values instead of aborting.
TEST(EpisodeLastSeenRecord, AFailedStoreIsReportedNotFatal)
{
    db::ObjectStore broken(QStringLiteral("/proc/no/such/folder/objects.sqlite"));
    EXPECT_FALSE(EpisodeLastSeen::record(broken, "S", "1", "E1"));
    EXPECT_FALSE(EpisodeLastSeen::find(broken, "S", "1"));
}

// The first page keeps the served order 10, 12 and sets scrollDownForFirstTime. Passing page
// number 1 records which page was loaded.
TEST(CommentPaging, PagesMergeOldestFirstAndEndOnAnEmptyPage)
{
    CommentListViewModel vm;
    ASSERT_EQ(vm.handleFetchedComments(page({commentAt("2024-05-01 10:00:00", "10"), commentAt("2024-05-01 12:00:00", "12")},
                                            QStringLiteral("next")),
                                       1),
              std::nullopt);
    EXPECT_EQ(bodies(vm), (std::vector<QString>{"10", "12"}));
    EXPECT_TRUE(vm.scrollDownForFirstTime);

    // An older page is merged by date; equal instants put the newly merged page first.
    ASSERT_EQ(vm.handleFetchedComments(page({commentAt("2024-05-01 11:00:00", "11"), commentAt("2024-05-01 09:00:00", "09"),
                                             commentAt("2024-05-01 12:00:00", "12b")}),
                                       2),
              std::nullopt);
    // The merge sorts by date. 09:00 comes before 10:00 and 11:00; "12b" shares 12:00 with "12"
    // and, being newly merged, is placed before it. A later page clears scrollDownForFirstTime.
    EXPECT_EQ(bodies(vm), (std::vector<QString>{"09", "10", "11", "12b", "12"}));
    EXPECT_FALSE(vm.scrollDownForFirstTime);
    EXPECT_EQ(vm.pageNumber, 2);
    EXPECT_TRUE(vm.hasMorePages());

    // A failed page leaves everything, so the next pull asks for the same page again.
    EXPECT_EQ(vm.handleFetchedComments(Result<Comment>::failure(NetworkError::unknownError), 3), NetworkError::unknownError);
    // Page number 3 failed, so pageNumber stays at 2 and the five comments are kept.
    EXPECT_EQ(vm.pageNumber, 2);
    EXPECT_EQ(vm.comments.size(), 5u);

    // An empty page ends paging but keeps the comments already loaded.
    ASSERT_EQ(vm.handleFetchedComments(page({}), 3), std::nullopt);
    EXPECT_FALSE(vm.hasMorePages());
    EXPECT_EQ(vm.comments.size(), 5u);
    EXPECT_FALSE(vm.scrollDownForFirstTime);
}

// A date that is missing or cannot be read is compared as the given "now" (1 June 2024). It sorts
// after a May comment and before a 2030 one. Compared with itself it is not "before", so the
// ordering is strict.
TEST(CommentPaging, UnreadableDatesSortAsNow)
{
    const QDateTime now = QDateTime::fromString("2024-06-01 00:00:00", "yyyy-MM-dd HH:mm:ss");
    const auto past = commentAt("2024-05-01 10:00:00", "past");
    const auto future = commentAt("2030-01-01 00:00:00", "future");
    for (const char *bad : {static_cast<const char *>(nullptr), "2024-13-01 10:00:00", "yesterday"}) {
        const auto undated = commentAt(bad, "undated");
        EXPECT_TRUE(isCommentCreatedBefore(past, undated, now)) << (bad ? bad : "missing");
        EXPECT_TRUE(isCommentCreatedBefore(undated, future, now)) << (bad ? bad : "missing");
        EXPECT_FALSE(isCommentCreatedBefore(undated, undated, now));
    }
}

// The comment already held is dated 2024 and the added one 2020. Only a successful reply with no
// failing code and with a comment changes the list.
TEST(CommentAdding, OnlyAStoredCommentIsAppended)
{
    CommentListViewModel vm;
    vm.comments = {commentAt("2024-05-01 12:00:00", "held")};
    auto reply = [](std::optional<QString> code, bool withComment) {
        ResponseAddComment r;
        r.code = std::move(code);
        if (withComment)
            r.comment = commentAt("2020-01-01 00:00:00", "added");
        return Result<ResponseAddComment>::success(r);
    };
    // A transport failure is passed through unchanged.
    EXPECT_EQ(vm.handleAddedComment(Result<ResponseAddComment>::failure(NetworkError::faieldDecode)), NetworkError::faieldDecode);
    EXPECT_EQ(vm.handleAddedComment(reply(QStringLiteral("error"), true)), NetworkError::unknownError);
    // No comment in the reply is a failure: the viewer keeps the text to send again.
    EXPECT_EQ(vm.handleAddedComment(reply(QStringLiteral("done"), false)), NetworkError::unknownError);
    // Neither failed reply touched the list.
    EXPECT_EQ(vm.comments.size(), 1u);
    // An added comment goes last whatever its date.
    EXPECT_EQ(vm.handleAddedComment(reply(std::nullopt, true)), std::nullopt);
    EXPECT_EQ(bodies(vm), (std::vector<QString>{"held", "added"}));
}

// A report needs both a loaded list and a reason the viewer picked. A failed load passes its error
// through and leaves nothing to pick.
TEST(ReportReasons, NoReasonToSendUntilTheyArriveAndOneIsPicked)
{
    ReasonListViewModel vm;
    EXPECT_FALSE(vm.canReport());
    EXPECT_EQ(vm.selectedReasonId(), std::nullopt);
    EXPECT_EQ(vm.handleReasons(Result<std::vector<Reason>>::failure(NetworkError::unknownError)), NetworkError::unknownError);
    EXPECT_FALSE(vm.canReport());
    EXPECT_FALSE(vm.pickReason(0)) << "nothing to pick from yet";

    ASSERT_EQ(vm.handleReasons(Result<std::vector<Reason>>::success({Reason{4, "Wrong subtitles"}, Reason{std::nullopt, std::nullopt}})),
              std::nullopt);
    // The first row is where the list starts, not a choice the viewer made.
    EXPECT_FALSE(vm.canReport());
    EXPECT_EQ(vm.selectedReasonId(), std::nullopt);
    EXPECT_FALSE(vm.pickReason(2));
    EXPECT_FALSE(vm.pickReason(-1));
    ASSERT_TRUE(vm.pickReason(0));
    EXPECT_EQ(vm.selectedReasonId(), 4);
    ASSERT_TRUE(vm.pickReason(1));
    // The second reason has no id, and picking it reports 0 as the selected id.
    EXPECT_EQ(vm.selectedReasonId(), 0);
    // A reason with no name shows as the empty text.
    EXPECT_EQ(ReasonViewModel{vm.reasons[1]}.text(), QString());
    // A new list drops the pick.
    ASSERT_EQ(vm.handleReasons(Result<std::vector<Reason>>::success({Reason{7, "Other"}})), std::nullopt);
    EXPECT_FALSE(vm.canReport());
}

// Two similar titles with the same id 5 are both kept. An empty reply adds nothing and a failed
// one returns its error, so two rows remain.
TEST(SimilarTitles, FavouriteMarksTheFirstMatchAndEmptyRepliesAppendNothing)
{
    PerformSimilarMovieListViewModel vm;
    SimilarMovie a;
    a.id = 5;
    SimilarMovie b = a;
    ASSERT_EQ(vm.appendFetchedSimilarMovies(Result<std::vector<SimilarMovie>>::success({a, b})), std::nullopt);
    EXPECT_EQ(vm.appendFetchedSimilarMovies(Result<std::vector<SimilarMovie>>::success({})), std::nullopt);
    EXPECT_EQ(vm.appendFetchedSimilarMovies(Result<std::vector<SimilarMovie>>::failure(NetworkError::unknownError)),
              NetworkError::unknownError);
    ASSERT_EQ(vm.data.size(), 2u);

    // Only the first row with a matching id is marked, with isFav set to 1. An id that matches no
    // row, such as 99, changes nothing.
    vm.setFavourite(5, true);
    EXPECT_EQ(vm.data[0].isFav, 1);
    EXPECT_FALSE(vm.data[1].isFav);
    vm.setFavourite(99, true);
    EXPECT_TRUE(SimilarMovieViewModel(vm.data[0]).isFavorite());
    EXPECT_FALSE(SimilarMovieViewModel(vm.data[1]).isFavorite());
}
