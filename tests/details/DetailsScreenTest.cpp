// The details page, the seasons pager and the report form against the local content service,
// driven by object name as a viewer would, with English and Arabic screenshots.
#include "details/support/DetailsSandbox.h"
#include "shell/support/ScreenFixture.h"

#include "browse/actor/ActorViewController.h"
#include "browse/cells/MovieCollectionViewCell.h"
#include "browse/genre/GenreViewController.h"
#include "core/user/LanguageManager.h"
#include "details/CommentViewController.h"
#include "details/MovieDetailsViewController.h"
#include "details/SeriesPagingViewController.h"
#include "details/report/ReportView.h"
#include "details/seasons/EpisodeLastSeen.h"
#include "details/seasons/SeasonViewController.h"
#include "details/views/HeaderViews.h"
#include "details/views/InfoViews.h"
#include "playback/player/VideoPlayerViewController.h"
#include "playback/settings/MovieManager.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/components/DropDown.h"
#include "platform/ui/components/TabbedPager.h"
#include "platform/ui/components/PopupPresenter.h"
#include "platform/ui/components/ProgressOverlay.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/navigation/ControllerType.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"
#include "shell/widgets/LumoDoruduTextView.h"
#include "shell/widgets/LumoDoruduView.h"
#include "support/ui/Alerts.h"
#include "support/ui/DoubleTap.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

/// The messages of the alerts on screen, joined.
QString alertMessage(const QWidget *window)
{
    // Each alert gives "title message"; several alerts are joined by newlines, and with none on
    // screen the result is empty.
    QStringList messages;
    for (const ui::Alert *alert : test::presentedAlerts(window))
        messages << alert->title() + QLatin1Char(' ') + alert->message();
    return messages.join(QLatin1Char('\n'));
}

constexpr qint64 kFilm = 1;    // "The Silent River": 2 genres, 3 actors, 1 comment, a clip count
constexpr qint64 kSeries = 61; // "Desert Winds": seasons "First" (5 episodes) and "Second"

class DetailsScreenTest : public test::DetailsSandbox<test::ScreenFixture> {
protected:
    void SetUp() override
    {
        test::DetailsSandbox<test::ScreenFixture>::SetUp();
        // Points the variable at the sandbox's probe path for the length of the case; TearDown
        // removes it again.
        qputenv("LUMO_PROBE_URL", (sandbox->base() + "probe").toUtf8());
        opened.clear();
        // Replaces the desktop URL opener with one that records each address and reports success,
        // so trailer taps open nothing outside and the cases can read `opened`.
        MovieDetailsViewController::setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        // Closes any open popup, such as the report form, before the shared language and opener
        // settings are put back.
        ui::PopupPresenter::shared().dismiss();
        LanguageManager::shared().languageType = LanguageType::english;
        // An empty function puts back the default opener.
        MovieDetailsViewController::setUrlOpener({});
        qunsetenv("LUMO_PROBE_URL");
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        ui::applyInterfaceLanguage(QStringLiteral("en"));
        ui::applyLanguageDirection(QStringLiteral("en"));
        test::DetailsSandbox<test::ScreenFixture>::TearDown();
    }

    template<class Screen>
    Screen *top()
    {
        // Null when the top screen is of another type.
        return dynamic_cast<Screen *>(nav->topViewController());
    }

    /// Taps report on the open page and gives the form it presents.
    void openReportForm(ReportView *&form)
    {
        // ASSERT macros only work in a function returning void, so the form is handed back through
        // the reference; callers wrap this in ASSERT_NO_FATAL_FAILURE so a failure here ends the
        // case.
        ASSERT_TRUE(tester.tap("reportActionView"));
        settle();
        form = qobject_cast<ReportView *>(ui::PopupPresenter::shared().currentContent());
        ASSERT_NE(form, nullptr);
    }

    // The addresses handed to the opener, in the order they were tapped.
    QList<QUrl> opened;
};

TEST_F(DetailsScreenTest, AFilmPageIsFilledAndPlayOpensThePlayerWithTheTitle)
{
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(tester.find<QLabel>("movieTitleLabel")->text(), QStringLiteral("The Silent River"));
    EXPECT_EQ(tester.find<QLabel>("viewsLabel")->text().endsWith(QLatin1String(" Views")), true);
    const auto genres = details->movieTitleWithGenresView()->findChildren<LumoDoruduButton *>("genreButton");
    ASSERT_EQ(genres.size(), 2);
    // Each genre has its thin white border: the middle of its top edge is light, inside it is dark.
    for (LumoDoruduButton *genre : genres) {
        // Grabs the genre button's area from the whole window, as it appears on screen.
        const QImage drawn = window->grab(QRect(genre->mapTo(window.get(), QPoint(0, 0)), genre->size())).toImage();
        // QColor lightness runs from 0 to 255: above 100 at the middle of the top edge is the
        // border, and below 60 three pixels in is the dark fill.
        EXPECT_GT(drawn.pixelColor(drawn.width() / 2, 0).lightness(), 100) << genre->text().toStdString();
        EXPECT_LT(drawn.pixelColor(3, drawn.height() / 2).lightness(), 60) << genre->text().toStdString();
    }
    auto *labels = details->containerMovieDetailLabelsView();
    EXPECT_EQ(labels->imdbSectionView->valueLabel->text(), QStringLiteral("5.0"));
    EXPECT_EQ(labels->yearSectionView->valueLabel->text(), QStringLiteral("1995"));
    EXPECT_EQ(labels->timeSectionView->valueLabel->text().trimmed(), QStringLiteral("85"));
    EXPECT_EQ(details->actorView()->collectionView()->numberOfItems(0), 3);
    EXPECT_EQ(details->similarMovieView()->collectionView()->numberOfItems(0), 10);
    // The count label reads the number followed by " Comments", with no change for one.
    EXPECT_EQ(tester.find<QLabel>("numberOfCommentsLabel")->text(), QStringLiteral("1 Comments"));
    // A released build with a clip count: Play and the clip toggle show; a film can be downloaded.
    EXPECT_TRUE(details->containerPlayButton()->isVisible());
    EXPECT_TRUE(details->headerNavigationMovieDetailsView()->scissorButton->isVisible());
    EXPECT_TRUE(details->containerMovieActionView()->downloadView->isVisible());
    // The page's blocks follow one another without overlapping.
    const QRect title = details->movieTitleWithGenresView()->geometry();
    const QRect actions = details->containerMovieActionView()->geometry();
    // Top to bottom: play button, title with genres, action row, detail labels.
    EXPECT_LE(details->containerPlayButton()->geometry().bottom(), title.top());
    EXPECT_LE(title.bottom(), actions.top());
    EXPECT_LE(actions.bottom(), details->containerMovieDetailLabelsView()->geometry().top());
    test::waitForPictures(tester);
    EXPECT_FALSE(tester.screenshot(QStringLiteral("details_film_en")).isEmpty());

    // The trailer opens outside the application.
    ASSERT_TRUE(tester.tap("trailerActionView"));
    ASSERT_EQ(opened.size(), 1);
    // Only the path is compared, so the address is expected to end with the trailer file named in
    // the seed.
    EXPECT_TRUE(opened.front().path().endsWith(QLatin1String("t1-trailer.mp4")));

    ASSERT_TRUE(tester.tap("playButton"));
    settle();
    auto *player = top<VideoPlayerViewController>();
    ASSERT_NE(player, nullptr);
    const PlayerListViewModel &playlist = player->playerListViewModel;
    // The player was given a film and not a season, and carries the film's id.
    ASSERT_TRUE(playlist.isMovie() && playlist.movieViewModel() && playlist.movieViewModel()->movie);
    EXPECT_EQ(playlist.movieViewModel()->movie->id, kFilm);
}

TEST_F(DetailsScreenTest, ABetaBuildShowsNoPlay)
{
    // Set before the page opens, so the page is built as a beta build.
    DefaultsStore::standard().setValue(QStringLiteral("beta"), true);
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->containerPlayButton()->isVisible());
    // The tester reports false because the hidden button cannot be tapped.
    EXPECT_FALSE(tester.tap("playButton"));
}

TEST_F(DetailsScreenTest, AnUnknownTitleShowsTheErrorAndRetries)
{
    // An id the seed does not hold, so loading the title fails.
    opener->navigate(ControllerType::MovieDetails{9999});
    auto *details = top<MovieDetailsViewController>();
    ASSERT_NE(details, nullptr);
    settle();
    // The error is shown once the illustration label is visible and has text.
    ASSERT_TRUE(waitUntil([&] {
        auto *label = tester.find<QLabel>("illustrationLabel");
        return label && label->isVisible() && !label->text().isEmpty();
    }, 20000));
    // The header stays hidden and no film is kept after the failure.
    EXPECT_FALSE(details->headerNavigationMovieDetailsView()->isVisible());
    EXPECT_FALSE(details->movieViewModel.movie);

    // Try Again loads the page again (the title still does not exist: the same error).
    const qsizetype asked = requestsTo("getMovie").size();
    ASSERT_TRUE(tester.tap("illustrationTryAgainButton"));
    settle();
    // Try Again sends exactly one more getMovie.
    EXPECT_TRUE(waitUntil([&] { return requestsTo("getMovie").size() == asked + 1; }, 20000));
}

TEST_F(DetailsScreenTest, ASeriesPlaysThroughItsSeasonsAndRemembersTheLastEpisode)
{
    MovieDetailsViewController *details = openDetails(kSeries);
    ASSERT_NE(details, nullptr);
    // A series has no download action but keeps report.
    EXPECT_FALSE(details->containerMovieActionView()->downloadView->isVisible());
    EXPECT_TRUE(details->containerMovieActionView()->reportView->isVisible());
    // The series page is filled as a film's is.
    EXPECT_EQ(tester.find<QLabel>("movieTitleLabel")->text(), QStringLiteral("Desert Winds"));
    EXPECT_FALSE(details->movieTitleWithGenresView()->findChildren<LumoDoruduButton *>("genreButton").isEmpty());
    EXPECT_FALSE(details->containerMovieDetailLabelsView()->yearSectionView->valueLabel->text().isEmpty());
    EXPECT_GT(details->actorView()->collectionView()->numberOfItems(0), 0);
    EXPECT_GT(details->similarMovieView()->collectionView()->numberOfItems(0), 0);
    EXPECT_TRUE(tester.find<QLabel>("numberOfCommentsLabel")->text().endsWith(QLatin1String(" Comments")));

    ASSERT_TRUE(tester.tap("playButton"));
    settle();
    auto *seasons = top<SeriesPagingViewController>();
    ASSERT_NE(seasons, nullptr);
    // One episodes screen per season: two for this series.
    ASSERT_EQ(seasons->episodesViewControllers().size(), 2);
    // The tab reads the season's title above the word Season.
    EXPECT_EQ(seasons->tabTitle(0), QStringLiteral("First\nSeason"));
    EXPECT_EQ(seasons->tabTitle(1), QStringLiteral("Second\nSeason"));
    SeasonViewController *first = seasons->episodesViewControllers().front();
    ui::TableView *table = first->seasonTableView();
    ASSERT_EQ(table->numberOfSections(), 5);
    // Section 1 is the second episode; sections are numbered from zero.
    auto *row = qobject_cast<EpisodeTableViewCell *>(table->cellForRow({1, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->episodeNameLabel->text(), QStringLiteral("Episode 2"));
    EXPECT_EQ(row->movieNameLabel->text(), QStringLiteral("Desert Winds"));
    EXPECT_FALSE(row->isMarkedLastSeen());

    // Clicks the middle of the row, as a viewer taps an episode.
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(row->width() / 2, row->height() / 2));
    settle();
    auto *player = top<VideoPlayerViewController>();
    ASSERT_NE(player, nullptr);
    const PlayerListViewModel &playlist = player->playerListViewModel;
    ASSERT_FALSE(playlist.isMovie());
    ASSERT_TRUE(playlist.seasonViewModel() && playlist.seasonViewModel()->movie);
    EXPECT_EQ(playlist.seasonViewModel()->season.title, QStringLiteral("First"));
    EXPECT_EQ(playlist.seasonViewModel()->movie->title, QStringLiteral("Desert Winds"));
    // Zero-based, so 1 is the second episode, the one tapped.
    EXPECT_EQ(playlist.episodeIndex(), 1);
    // The last-seen record is found by series title and season title in the local object store.
    const auto seen = EpisodeLastSeen::find(objects.store(), "Desert Winds", "First");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->episodeTitle, QStringLiteral("Episode 2"));

    // Back on the season page the played episode is the orange card.
    nav->popViewController(false);
    settle();
    // Back returns to the same pager instance, whose table is checked again.
    ASSERT_EQ(top<SeriesPagingViewController>(), seasons);
    int marked = 0;
    // Exactly one row is marked, and it is Episode 2.
    for (int s = 0; s < table->numberOfSections(); ++s) {
        auto *cell = qobject_cast<EpisodeTableViewCell *>(table->cellForRow({s, 0}));
        if (cell && cell->isMarkedLastSeen()) {
            ++marked;
            EXPECT_EQ(cell->episodeNameLabel->text(), QStringLiteral("Episode 2"));
        }
    }
    EXPECT_EQ(marked, 1);
    test::waitForPictures(tester);
    EXPECT_FALSE(tester.screenshot(QStringLiteral("details_season_en")).isEmpty());
}

class SeasonTabsTest : public DetailsScreenTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(SeasonTabsTest, EachTabGetsItsSeparatorOnTheTrailingSideAFifthOfASecondLater)
{
    const QString language = QString::fromLatin1(GetParam());
    const bool arabic = language == QLatin1String("ar");
    // Every language setting is switched before the series opens, so the pager is built in the
    // chosen direction.
    LanguageManager::shared().languageType = languageTypeForCode(language);
    Localization::shared().setLanguageCode(language);
    ui::applyInterfaceLanguage(language);
    ui::applyLanguageDirection(language);
    MovieDetailsViewController *details = openDetails(kSeries);
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(tester.tap("playButton"));
    // Only pending events are handled here, not a full settle, so the check below sees the tabs
    // before the delayed separators appear.
    QCoreApplication::processEvents();
    auto *seasons = top<SeriesPagingViewController>();
    ASSERT_NE(seasons, nullptr);
    ASSERT_TRUE(seasons->isViewLoaded());
    auto separatorsOf = [&](int tab) {
        return seasons->pager()->button(tab)->findChildren<QWidget *>(QStringLiteral("trailingSeparator"));
    };
    ASSERT_EQ(seasons->episodesViewControllers().size(), 2);
    EXPECT_TRUE(separatorsOf(0).isEmpty() && separatorsOf(1).isEmpty()) << "not before the buttons have their frames";
    // Moves the clock 0.25 s, past the fifth of a second the separators wait for.
    tester.advance(0.25);
    settle();
    for (int tab = 0; tab < 2; ++tab) {
        SCOPED_TRACE(tab);
        const auto lines = separatorsOf(tab);
        ASSERT_EQ(lines.size(), 1);
        QPushButton *button = seasons->pager()->button(tab);
        // Trailing side: the right half of the tab in English, the left half in Arabic.
        EXPECT_EQ(lines.front()->geometry().center().x() > button->width() / 2, !arabic);
        EXPECT_EQ(lines.front()->height(), button->height());
    }
    EXPECT_EQ(seasons->view()->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
    test::waitForPictures(tester);
    // The screenshot name ends in the language code, one picture per run.
    EXPECT_FALSE(tester.screenshot(QStringLiteral("details_seasons_tabs_%1").arg(language)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, SeasonTabsTest, ::testing::Values("en", "ar"));

TEST_F(DetailsScreenTest, FavouriteNeedsALoginThenTogglesOnTheServer)
{
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    // As a guest the star tap asks the viewer to log in and sends nothing.
    ASSERT_TRUE(tester.tap("favoriateButton"));
    settle();
    EXPECT_TRUE(alertMessage(window.get()).contains(QLatin1String("login")));
    EXPECT_TRUE(requestsTo("Favorite").isEmpty());
    // Each alert is closed through its last action.
    for (ui::Alert *alert : test::presentedAlerts(window.get()))
        test::tapAlertButton(tester, alert, int(alert->actions().size()) - 1);
    nav->popViewController(false);
    settle();

    // Signs in and opens a fresh page, whose star starts empty.
    signIn();
    details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->headerNavigationMovieDetailsView()->isStarFilled());
    ASSERT_TRUE(tester.tap("favoriateButton"));
    ASSERT_TRUE(waitUntil([&] { return details->headerNavigationMovieDetailsView()->isStarFilled(); }, 20000));
    EXPECT_TRUE(details->movieViewModel.isFavourite());
    // One addFavorite request turns the star on.
    EXPECT_EQ(requestsTo("addFavorite").size(), 1);
    // Waits 2.5 s before the second tap.
    settle(2.5);

    // A second tap removes it again: the next request follows the new flag.
    ASSERT_TRUE(tester.tap("favoriateButton"));
    ASSERT_TRUE(waitUntil([&] { return !details->headerNavigationMovieDetailsView()->isStarFilled(); }, 20000));
    EXPECT_EQ(requestsTo("delFavorite").size(), 1);
}

TEST_F(DetailsScreenTest, AReportIsSentWithTheChosenReasonOnceReasonsArrived)
{
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    // The reasons come late: until then there is nothing to report with.
    ASSERT_EQ(sandbox->control({{"slow", QJsonArray{"listReasons"}}, {"slow_ms", 1500}}).status, 200);
    ReportView *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(openReportForm(form));
    EXPECT_FALSE(form->reportButton->isEnabled());
    // Clicking the disabled button sends no report.
    QTest::mouseClick(form->reportButton, Qt::LeftButton);
    settle();
    EXPECT_TRUE(requestsTo("reportMovie").isEmpty());
    ASSERT_TRUE(waitUntil([&] { return form->reasonListViewModel().reasons.size() >= 3u; }, 20000));
    // The id of the third reason, or 0 if it has none; it is compared with what the report sends.
    const qint64 third = form->reasonListViewModel().reasons[2].reason_id.value_or(0);
    // The field still reads "Reason": nothing was picked, so there is nothing to report with.
    settle();
    EXPECT_TRUE(form->reasonTextField->text().isEmpty());
    EXPECT_FALSE(form->reportButton->isEnabled());
    QTest::mouseClick(form->reportButton, Qt::LeftButton);
    settle();
    EXPECT_TRUE(requestsTo("reportMovie").isEmpty());

    // Clicking the field opens the drop-down; it is closed and the third reason is picked through
    // the form's own handler.
    QTest::mouseClick(form->reasonTextField, Qt::LeftButton);
    EXPECT_TRUE(form->dropDown()->isShown());
    form->dropDown()->hide();
    form->handleReasonSelected(2);
    EXPECT_TRUE(form->reportButton->isEnabled());
    QTest::keyClicks(form->descriptionTextView, QStringLiteral("Audio is out of sync"));
    // The description's placeholder hides once text is typed.
    EXPECT_FALSE(form->descriptionTextView->placeholderLabel()->isVisible());
    EXPECT_FALSE(tester.screenshot(QStringLiteral("details_report_en")).isEmpty());
    QTest::mouseClick(form->reportButton, Qt::LeftButton);
    settle();
    ASSERT_TRUE(waitUntil([&] { return !requestsTo("reportMovie").isEmpty(); }, 20000));
    // The query values arrive as strings: the film id "1" and the reason id written out as a
    // number.
    const QJsonObject query = lastQueryTo("reportMovie");
    EXPECT_EQ(query.value("movie_id").toString(), QStringLiteral("1"));
    EXPECT_EQ(query.value("reason").toString(), QString::number(third));
    EXPECT_EQ(query.value("description").toString(), QStringLiteral("Audio is out of sync"));
}

TEST_F(DetailsScreenTest, TheReportFormOpensWithTheKeyboardOnTheDescription)
{
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    ReportView *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(openReportForm(form));
    // The description has keyboard focus as soon as the form opens.
    EXPECT_EQ(form->window()->focusWidget(), form->descriptionTextView);
    // Typed keys reach the description without a tap on it.
    QTest::keyClicks(form->window()->focusWidget(), QStringLiteral("Blurry"));
    EXPECT_EQ(form->descriptionTextView->toPlainText(), QStringLiteral("Blurry"));
}

TEST_F(DetailsScreenTest, ADoubleTapOnReportSendsOnceAndAFailureKeepsTheForm)
{
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    ReportView *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(openReportForm(form));
    ASSERT_TRUE(waitUntil([&] { return form->reasonListViewModel().reasons.size() >= 2u; }, 20000));
    // Picks the second reason once at least two have loaded.
    form->handleReasonSelected(1);
    QTest::keyClicks(form->descriptionTextView, QStringLiteral("Audio is out of sync"));

    // Failing after a while: one report went; the form, its reason and its text stay for another try.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"reportMovie"}}, {"slow", QJsonArray{"reportMovie"}}, {"slow_ms", 1000}}).status, 200);
    test::doubleTap(form->reportButton);
    EXPECT_FALSE(form->reportButton->isEnabled());
    // The error is told in an alert above the form, which stays.
    ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }, 20000));
    // The title "Error" and the message, joined by a space by alertMessage.
    EXPECT_EQ(alertMessage(window.get()), QStringLiteral("Error Something wen't wrong, try again please."));
    settle(0.5);
    ui::Alert *alert = test::presentedAlerts(window.get()).first();
    // The topmost widget at the alert's centre must be the alert or one of its children, so the
    // form is not drawn over it.
    QWidget *onTop = window->childAt(alert->mapTo(window.get(), alert->rect().center()));
    EXPECT_TRUE(onTop == alert || alert->isAncestorOf(onTop)) << "the form covers the alert";
    // No progress overlay stays up after the failure.
    EXPECT_FALSE(details->hud->isShown());
    EXPECT_EQ(requestsTo("reportMovie").size(), 1);
    EXPECT_EQ(ui::PopupPresenter::shared().currentContent(), form);
    EXPECT_TRUE(form->reportButton->isEnabled());
    EXPECT_EQ(form->descriptionTextView->toPlainText(), QStringLiteral("Audio is out of sync"));
    test::tapAlertButton(tester, test::presentedAlerts(window.get()).first(), 0);

    // Reset drops fail and slow; slow is set again alone, so the next report succeeds after a
    // delay.
    ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
    ASSERT_EQ(sandbox->control({{"slow", QJsonArray{"reportMovie"}}, {"slow_ms", 1000}}).status, 200);
    test::doubleTap(form->reportButton);
    // The overlay shows the success indicator once the report has gone through.
    ASSERT_TRUE(waitUntil([&] { return details->hud && details->hud->indicator() == ui::ProgressOverlay::Indicator::Success; }, 20000));
    EXPECT_EQ(details->hud->detailText(), QStringLiteral("Your report was sent successfully"));
    settle(0.5);
    // The count is one again, which holds only if the reset also emptied the request log.
    EXPECT_EQ(requestsTo("reportMovie").size(), 1);
    // After success the form is closed.
    EXPECT_FALSE(ui::PopupPresenter::shared().isDisplaying());
}

TEST_F(DetailsScreenTest, GenreTapsLeaveThePageForTheOpenerEvenAfterASimilarTitle)
{
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    // A similar title replaces the page and keeps its opener.
    details->showMovieDetails(2);
    settle();
    auto *replaced = top<MovieDetailsViewController>();
    ASSERT_NE(replaced, nullptr);
    ASSERT_NE(replaced, details);
    // Two screens, the opener and the new page, so the first page was replaced and not pushed
    // over.
    EXPECT_EQ(nav->viewControllers().size(), 2);
    ASSERT_TRUE(waitUntil([&] { return replaced->headerNavigationMovieDetailsView()->isVisible(); }, 20000));
    settle();
    auto genres = replaced->movieTitleWithGenresView()->findChildren<LumoDoruduButton *>("genreButton");
    ASSERT_FALSE(genres.isEmpty());
    const QString tapped = genres.front()->text();
    QTest::mouseClick(genres.front(), Qt::LeftButton);
    settle();
    auto *genre = top<GenreViewController>();
    ASSERT_NE(genre, nullptr);
    // The genre screen's name is the tapped button's text in lower case.
    EXPECT_EQ(genre->genreMovieListViewModel()->genreName(), tapped.toLower());
    // Still two screens: the genre screen took the page's place on the opener's stack.
    EXPECT_EQ(nav->viewControllers().size(), 2);
}

TEST_F(DetailsScreenTest, EveryControlOfThePageLeadsWhereItShouldAndBackReturns)
{
    // Pops everything above the opener without animation.
    auto backToOpener = [&] {
        nav->popToRootViewController(false);
        settle();
    };
    auto tapIn = [&](QWidget *widget) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, widget->height() / 2));
        settle();
    };

    // Back leaves the page.
    ASSERT_NE(openDetails(kFilm), nullptr);
    // Back from the page returns to the opener.
    ASSERT_TRUE(tester.tap("backButton"));
    settle();
    EXPECT_EQ(nav->topViewController(), opener);

    // The clip toggle flips the family-mode preference, and back.
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    // The clip toggle is read before and after each tap: one tap flips the preference and a second
    // tap restores it.
    const bool clips = MovieManager::shared().isScissor();
    ASSERT_TRUE(tester.tap("scissorButton"));
    EXPECT_EQ(MovieManager::shared().isScissor(), !clips);
    ASSERT_TRUE(tester.tap("scissorButton"));
    EXPECT_EQ(MovieManager::shared().isScissor(), clips);

    // The comment row opens the title's comments; Back returns to the page.
    ASSERT_TRUE(tester.tap("showCommentButton"));
    settle();
    auto *comments = top<CommentViewController>();
    ASSERT_NE(comments, nullptr);
    // The comments screen is for the title whose page it came from.
    EXPECT_EQ(comments->commentListViewModel.movieId, kFilm);
    nav->popViewController(false);
    settle();
    ASSERT_EQ(top<MovieDetailsViewController>(), details);

    // An actor leaves the page for that actor's titles on the opener's stack.
    ui::CollectionView *cast = details->actorView()->collectionView();
    QWidget *actor = cast->cellForItem({0, 0});
    ASSERT_NE(actor, nullptr);
    // The first actor's name on the loaded film, or empty if the actor has none.
    const QString actorName = details->movieViewModel.movie->actorList().front().name.value_or(QString());
    tapIn(actor);
    auto *actorGrid = top<ActorViewController>();
    ASSERT_NE(actorGrid, nullptr);
    EXPECT_EQ(actorGrid->actorListViewModel()->actorName(), actorName);
    // Two screens: the actor's grid took the page's place.
    EXPECT_EQ(nav->viewControllers().size(), 2);
    backToOpener();

    // A similar poster replaces the page with that title's.
    details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    auto *poster = qobject_cast<MovieCollectionViewCell *>(details->similarMovieView()->collectionView()->cellForItem({0, 0}));
    ASSERT_NE(poster, nullptr);
    const qint64 similarId = poster->didReceivedSectionMovieDetailsViewModel()->movieId();
    // Clicks 10 pixels above the bottom of the poster, at its middle.
    QTest::mouseClick(poster, Qt::LeftButton, Qt::NoModifier, QPoint(poster->width() / 2, poster->height() - 10));
    settle();
    auto *similar = top<MovieDetailsViewController>();
    ASSERT_NE(similar, nullptr);
    EXPECT_NE(similar, details);
    // The new page was asked for the id of the tapped poster.
    EXPECT_EQ(similar->movieViewModel.movieIdParameter, similarId);
    EXPECT_EQ(nav->viewControllers().size(), 2);
    ASSERT_TRUE(waitUntil([&] { return similar->headerNavigationMovieDetailsView()->isVisible(); }, 20000));
    settle();
    // Back from the replacing page goes straight to the opener, since the first page has left the
    // stack.
    ASSERT_TRUE(tester.tap("backButton"));
    settle();
    EXPECT_EQ(nav->topViewController(), opener);
}

TEST_F(DetailsScreenTest, ArabicFilmPageIsMirrored)
{
    Localization::shared().setLanguageCode(QStringLiteral("ar"));
    ui::applyInterfaceLanguage(QStringLiteral("ar"));
    ui::applyLanguageDirection(QStringLiteral("ar"));
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->view()->layoutDirection(), Qt::RightToLeft);
    // The year caption is the Arabic text for "RELEASE".
    EXPECT_EQ(details->containerMovieDetailLabelsView()->yearSectionView->titleLabel->text(),
              Localization::shared().text("RELEASE"));
    // That text differs from the key, which shows a translation was found.
    EXPECT_NE(Localization::shared().text("RELEASE"), QStringLiteral("RELEASE"));
    test::waitForPictures(tester);
    EXPECT_FALSE(tester.screenshot(QStringLiteral("details_film_ar")).isEmpty());

    // The report form's captions start on the right too, though they are not translated.
    ReportView *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(openReportForm(form));
    // Only the "Reason" and "Description" captions are counted, and they must be right-aligned
    // though still in English.
    int captions = 0;
    for (const QLabel *label : form->findChildren<QLabel *>()) {
        if (label->text() != QLatin1String("Reason") && label->text() != QLatin1String("Description"))
            continue;
        ++captions;
        EXPECT_TRUE(label->alignment() & Qt::AlignRight) << label->text().toStdString();
    }
    EXPECT_EQ(captions, 2);
    // On failure the alignment flags are printed as a number.
    EXPECT_TRUE(form->reasonTextField->alignment() & Qt::AlignRight) << int(form->reasonTextField->alignment());
    test::waitForPictures(tester);
    EXPECT_FALSE(tester.screenshot(QStringLiteral("details_report_ar")).isEmpty());
}

// The trailer tile hands only a web address to the desktop: a trailer of another scheme (a file of
// the viewer's, a descriptor of libmpv's...) opens nothing and the page stays as it was.
TEST_F(DetailsScreenTest, ATrailerOfAnotherSchemeOpensNothing)
{
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(details->movieViewModel.movie.has_value());
    // Addresses of schemes other than the web's.
    const QString addresses[] = {
        QStringLiteral("file:///etc/hostname"),
        QStringLiteral("fdclose://4294967299"),
        QStringLiteral("fd://0"),
        QStringLiteral("data:text/html,<b>trailer</b>"),
        QStringLiteral("qrc:/i18n/en.qm"),
        QStringLiteral("smb://server/share/trailer.mp4"),
        QStringLiteral("edl:///etc/hostname,0,2"),
        QStringLiteral("av://lavfi:testsrc"),
    };
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        // The trailer is overwritten on the loaded film, and the next tap reads it from there.
        details->movieViewModel.movie->trailer = address;
        ASSERT_TRUE(tester.tap("trailerActionView"));
        settle();
        // No address reaches the opener and the page stays on top.
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(nav->topViewController(), details);
    }
    // A web address is handed over once and unchanged, so the checks above cannot pass only
    // because the opener was never called.
    details->movieViewModel.movie->trailer = QStringLiteral("https://example.invalid/trailer.mp4");
    ASSERT_TRUE(tester.tap("trailerActionView"));
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QStringLiteral("https://example.invalid/trailer.mp4"))}));
}

} // namespace
} // namespace lumo
