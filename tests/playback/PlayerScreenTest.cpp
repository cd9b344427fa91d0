// The player screen against the local content service, playing its sample media with libmpv
// (no sound): first frame, resume, quality switch, episodes, skips, subtitles, offline files.
#include "playback/player/CustomControlView.h"
#include "playback/player/VideoPlayerViewController.h"
#include "playback/support/PlaybackSandbox.h"

#include "core/network/NetworkEngine.h"
#include "platform/download/DocumentsFolder.h"
#include "platform/l10n/Localization.h"
#include "playback/model/StoreMovieDetails.h"
#include "playback/settings/MovieManager.h"
#include "core/network/ConsoleLog.h"
#include "core/user/LanguageManager.h"
#include "platform/media/VideoWidget.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "shell/base/ParentViewController.h"
#include "shell/theme/Fonts.h"
#include "support/Wait.h"
#include "support/ui/ScreenTester.h"
#include "support/Prerequisite.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace lumo;
using namespace lumo::test;

namespace {

class PlayerScreenTest : public PlaybackSandbox {
protected:
    void SetUp() override
    {
        PlaybackSandbox::SetUp();
        LUMO_REQUIRE_PREREQUISITE(hasMedia(), test::kSampleMediaMissing);
        MovieManager::shared().setIsSubtitleEnabled(true);
    }
    void TearDown() override
    {
        screen.reset();
        console::setSink({});
        download::setDocumentsFolder({});
        if (Localization::shared().currentLanguageCode() != QLatin1String("en"))
            useLanguage(QStringLiteral("en"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        PlaybackSandbox::TearDown();
    }

    static void useLanguage(const QString &code)
    {
        Localization::shared().setLanguageCode(code);
        ui::applyLanguageDirection(code);
        LanguageManager::shared().languageType = languageTypeForCode(code);
    }

    /// A download in a fresh documents folder: the sample video under `name`, or `bytes` when
    /// given (a file that is no video). Returns the address stored in the download record.
    QString downloadedFile(const QString &name, const QByteArray &bytes = {})
    {
        if (!documents) {
            documents = std::make_unique<QTemporaryDir>();
            download::setDocumentsFolder(documents->path());
        }
        const QString file = QDir(documents->path()).filePath(name);
        if (bytes.isEmpty()) {
            EXPECT_TRUE(QFile::copy(sampleMediaDir() + QStringLiteral("/video/video-240p.mp4"), file));
        } else {
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        return QUrl::fromLocalFile(file).toString();
    }

    Movie fetchTitle(qint64 id)
    {
        std::optional<Result<Movie>> reply;
        NetworkEngine::request<Movie>(LumoDoruduEndpoint::fetchMovie{id}, [&](Result<Movie> r) { reply = std::move(r); });
        EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }));
        return reply && *reply ? reply->value() : Movie{};
    }
    VideoPlayerViewController *open(PlayerListViewModel playlist,
                                    std::optional<PlayingOfflineMovieViewModel> offline = std::nullopt)
    {
        screen = std::make_unique<VideoPlayerViewController>(std::move(playlist), std::move(offline));
        QWidget *view = screen->view();
        view->resize(844, 390);
        view->show();
        tester.setRoot(view);
        return screen.get();
    }
    VideoPlayerViewController *openFilm(qint64 id)
    {
        MovieViewModel title;
        title.movie = fetchTitle(id);
        return open(PlayerListViewModel::film(title));
    }
    MediaPlayer *player() const { return screen->playerView() ? screen->playerView()->player() : nullptr; }
    /// Waits for a player view whose media has drawn its first frame.
    bool waitForFrame(int timeoutMs = 15000)
    {
        return waitUntil([&] { return player() && player()->framesSinceLoad() > 0; }, timeoutMs);
    }
    bool waitForPosition(double atLeast)
    {
        return waitUntil([&] { return player() && player()->position() >= atLeast; }, 15000);
    }
    CustomControlView *controls() const { return screen->playerView()->customControlView(); }

    std::unique_ptr<VideoPlayerViewController> screen;
    std::unique_ptr<QTemporaryDir> documents;
    ScreenTester tester;
};

/// The box around what the video widget draws that is not black: the picture, without its bars.
QRect pictureArea(QWidget *video)
{
    const QImage image = video->grab().toImage();
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) > 60)
                box |= QRect(x, y, 1, 1);
        }
    const double ratio = video->devicePixelRatioF();
    return QRect(QPoint(int(box.left() / ratio), int(box.top() / ratio)), box.size() / ratio);
}

TEST_F(PlayerScreenTest, AFilmPlaysWithItsSubtitlesAndResumesWhereTheViewerLeft)
{
    openFilm(2);
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(screen->playerView()->playerViewModel().quality.type, QStringLiteral("480p")) << "index 0 is the last quality";
    ASSERT_TRUE(waitUntil([&] { return !controls()->subtitleLabel->text().isEmpty(); }));
    EXPECT_TRUE(controls()->subtitleLabel->isVisible());
    EXPECT_EQ(controls()->subtitleLabel->text(), screen->playerView()->subtitles().textAt(player()->position()));
    ASSERT_TRUE(waitForPosition(2.6));
    tester.screenshot(QStringLiteral("player-en"));

    player()->pause();
    ASSERT_TRUE(waitUntil([&] { return player()->isPaused(); }));
    const double left = player()->position();
    screen.reset();  // closing saves the position
    openFilm(2);
    ASSERT_TRUE(waitForFrame());
    // The 6 s film lies within its last 10 s wherever it was left: it counts as watched and plays
    // again from the start (a longer title resumes; see FinishedTitleTest).
    EXPECT_TRUE(waitUntil([&] { return !player()->isPaused() && player()->position() > 0 && player()->position() < left - 1.0; }))
        << "at " << player()->position() << ", left at " << left;
}

TEST_F(PlayerScreenTest, AQualityChoiceContinuesAtTheSamePositionAndIsMarkedInThePanel)
{
    openFilm(3);
    ASSERT_TRUE(waitForFrame());
    ASSERT_TRUE(tester.tap(QStringLiteral("settingsButton")));
    EXPECT_TRUE(screen->isSettingsShown());
    ASSERT_TRUE(waitForPosition(2.0));
    const PlayerView *before = screen->playerView();
    screen->settingsView()->radioGroup()->button(2)->click();
    const double at = player() ? player()->position() : 0;
    ASSERT_TRUE(waitUntil([&] { return screen->playerView() && screen->playerView() != before; }));
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(screen->playerView()->playerViewModel().quality.type, QStringLiteral("240p"));
    ASSERT_TRUE(waitUntil([&] { return player()->position() > 0; }));
    EXPECT_NEAR(player()->position(), at, 1.0);
    EXPECT_EQ(MovieManager::shared().selectedQuality(), 2);
    EXPECT_EQ(MovieManager::shared().isChanged(), std::optional<bool>(false));
    EXPECT_FALSE(screen->isSettingsShown());
    EXPECT_EQ(screen->settingsView()->radioGroup()->selectedIndex(), 2);
    // The new panel waits off screen, also when the new quality arrived while the old one slid out.
    EXPECT_TRUE(waitUntil([&] { return screen->settingsView()->x() >= screen->view()->width(); }))
        << "panel left at x " << screen->settingsView()->x();
}

TEST_F(PlayerScreenTest, ARememberedQualityBeyondTheListPlaysTheNearestAndThePanelMarksIt)
{
    MovieManager::shared().setIsChanged(true);
    MovieManager::shared().setQuality(MovieQualityPlayerSettings::high);
    openFilm(4);
    ASSERT_TRUE(waitUntil([&] { return screen->settingsView() != nullptr; }));
    EXPECT_EQ(screen->playerView()->playerViewModel().quality.type, QStringLiteral("240p")) << "High plays the first";
    EXPECT_EQ(screen->settingsView()->radioGroup()->selectedIndex(), 2);
    screen.reset();
    EXPECT_EQ(MovieManager::shared().isChanged(), std::optional<bool>(true));
}

TEST_F(PlayerScreenTest, NextAndPreviousEpisodePlayTheirOwnFiles)
{
    const Movie series = fetchTitle(61);
    ASSERT_TRUE(series.seasons && !series.seasons->empty());
    const Movie::MovieSeason season = series.seasons->front();
    open(PlayerListViewModel::episode(series, season, 0));
    ASSERT_TRUE(waitForFrame());
    EXPECT_FALSE(controls()->prevButton->isEnabled());
    const QString key1 = season.episodeList()[1].mediaKey();
    ASSERT_TRUE(tester.tap(QStringLiteral("nextButton")));
    ASSERT_TRUE(waitUntil([&] {
        return screen->playerView() && screen->playerView()->mediaUrl().toString().contains(key1);
    }));
    ASSERT_TRUE(waitForFrame());
    EXPECT_TRUE(controls()->prevButton->isEnabled());
    EXPECT_TRUE(controls()->titleMovie->text().endsWith(season.episodeList()[1].label()));
    ASSERT_TRUE(tester.tap(QStringLiteral("prevButton")));
    const QString key0 = season.episodeList()[0].mediaKey();
    ASSERT_TRUE(waitUntil([&] {
        return screen->playerView() && screen->playerView()->mediaUrl().toString().contains(key0);
    }));
    EXPECT_TRUE(waitForFrame());
}

TEST_F(PlayerScreenTest, SkipIntroShowsInsideTheIntroAndJumpsToItsEnd)
{
    const Movie series = fetchTitle(62);
    ASSERT_TRUE(series.seasons && !series.seasons->empty());
    open(PlayerListViewModel::episode(series, series.seasons->front(), 0));
    ASSERT_TRUE(waitForFrame());
    PlayerView *view = screen->playerView();
    player()->pause();
    // The intro runs from 0.5 s to 2 s; whole seconds count, both ends included.
    const struct {
        double at;
        bool shown;
    } ticks[] = {{0.4, false}, {1.0, true}, {2.9, true}, {3.0, false}};
    for (const auto &t : ticks) {
        SCOPED_TRACE(t.at);
        view->handleTick(t.at);
        EXPECT_EQ(controls()->skipIntroButton->isVisible(), t.shown);
    }
    view->handleTick(1.0);
    ASSERT_TRUE(tester.tap(QStringLiteral("skipIntroButton")));
    ASSERT_TRUE(waitUntil([&] { return std::abs(player()->position() - 2.0) < 0.1 && !player()->isPaused(); }));
}

TEST_F(PlayerScreenTest, FamilyModeJumpsOverTheMarkedRangesOnlyWhenOn)
{
    openFilm(1);  // marked range: 1 s to 2 s
    ASSERT_TRUE(waitForFrame());
    EXPECT_TRUE(controls()->scissorButton->isVisible());
    player()->pause();
    ASSERT_TRUE(waitUntil([&] { return player()->isPaused(); }));
    PlayerView *view = screen->playerView();
    player()->seek(0.2);
    view->handleTick(1.3);  // family mode off
    drainEvents();
    EXPECT_TRUE(player()->isPaused());

    ASSERT_TRUE(tester.tap(QStringLiteral("scissorButton")));
    EXPECT_TRUE(MovieManager::shared().isScissor());
    view->handleTick(0.9);
    drainEvents();
    EXPECT_TRUE(player()->isPaused());
    view->handleTick(1.3);
    ASSERT_TRUE(waitUntil([&] { return !player()->isPaused() && player()->position() >= 2.0; }));
}

TEST_F(PlayerScreenTest, SubtitlesFollowTheStoredStyleAndTheToggle)
{
    MovieManager &settings = MovieManager::shared();
    settings.setIsSubtitleEnabled(false);
    settings.setMovieSubtitleFontSize(31);
    settings.setForegroundSubtitle(QStringLiteral("#ffff00"));
    settings.setBackgroundSubtitle(QStringLiteral("#0000ff"));
    openFilm(5);
    ASSERT_TRUE(waitForFrame());
    ASSERT_TRUE(waitUntil([&] { return !controls()->subtitleLabel->text().isEmpty(); }));
    EXPECT_FALSE(controls()->subtitleLabel->isVisible()) << "turned off before: stays off";
    EXPECT_EQ(controls()->subtitleLabel->font().pointSizeF(), qtPointSize(31));
    EXPECT_EQ(controls()->subtitleLabel->palette().color(QPalette::WindowText), QColor(0xff, 0xff, 0x00));
    EXPECT_EQ(controls()->subtitleLabel->palette().color(QPalette::Window), QColor(0x00, 0x00, 0xff));

    ASSERT_TRUE(tester.tap(QStringLiteral("subTitleButton")));
    EXPECT_TRUE(settings.isSubtitleEnabled());
    EXPECT_TRUE(controls()->subtitleLabel->isVisible());
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(tester.tap(QStringLiteral("plusFontSizeButton")));
    EXPECT_EQ(settings.movieSubtitleFontSize(), 32) << "never above 32";
    ASSERT_TRUE(tester.tap(QStringLiteral("minusFontSizeButton")));
    EXPECT_EQ(controls()->subtitleLabel->font().pointSizeF(), qtPointSize(31));
    ASSERT_TRUE(tester.tap(QStringLiteral("subTitleButton")));
    EXPECT_FALSE(controls()->subtitleLabel->isVisible());
}

TEST_F(PlayerScreenTest, AFailedRequestOffersTryAgainAndClose)
{
    MovieViewModel title;
    title.movie = fetchTitle(6);
    DefaultsStore::standard().setValue(QStringLiteral("host"), QStringLiteral("http://127.0.0.1:1/"));
    open(PlayerListViewModel::film(title));
    ASSERT_TRUE(waitUntil([&] { return !screen->errorText().isEmpty(); }));
    EXPECT_EQ(screen->playerView(), nullptr);
    DefaultsStore::standard().setValue(QStringLiteral("host"), sandbox->base());
    ASSERT_TRUE(tester.tap(QStringLiteral("playerRetryButton")));
    ASSERT_TRUE(waitForFrame());
    EXPECT_TRUE(screen->errorText().isEmpty());
}

TEST_F(PlayerScreenTest, ADownloadedFilmPlaysFromTheDocumentsFolder)
{
    QTemporaryDir documents;
    download::setDocumentsFolder(documents.path());
    const QString file = QDir(documents.path()).filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001.mp4"));
    ASSERT_TRUE(QFile::copy(sampleMediaDir() + QStringLiteral("/video/video-360p.mp4"), file));
    DownloadedMovie film;
    film.movieTitle = QStringLiteral("The Silent River");
    film.movieURL = QUrl::fromLocalFile(file).toString();
    open(PlayerListViewModel(), PlayingOfflineMovieViewModel(film));
    ASSERT_TRUE(waitForFrame());
    EXPECT_FALSE(controls()->settingsButton->isVisible());
    EXPECT_EQ(controls()->titleMovie->text(), QStringLiteral("The Silent River"));
    ASSERT_TRUE(waitForPosition(1.0));
    screen->playerView()->savePosition();
    EXPECT_TRUE(StoreMovieDetails::findPosition(film.movieURL.value(), true));
    screen.reset();
    download::setDocumentsFolder({});
}

TEST_F(PlayerScreenTest, InArabicTheMediaControlsStayLeftToRight)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    openFilm(7);
    ASSERT_TRUE(waitForFrame());
    ASSERT_TRUE(waitUntil([&] { return !controls()->subtitleLabel->text().isEmpty(); }));
    const auto x = [&](QWidget *w) { return w->mapTo(screen->view(), QPoint()).x(); };
    EXPECT_LT(x(controls()->prevButton), x(controls()->nextButton));
    EXPECT_LT(x(controls()->minus10SecondsButton), x(controls()->plus10SecondsButton));
    EXPECT_LT(x(controls()->currentTimeLabel), x(controls()->totalTimeLabel));
    tester.screenshot(QStringLiteral("player-ar"));
}

TEST_F(PlayerScreenTest, ThePlayerTurnsTheWindowToLandscapeAndBackWhenItCloses)
{
    for (const ui::Idiom idiom : {ui::Idiom::Phone, ui::Idiom::Tablet}) {
        const QSize portrait = ui::Window::portraitSize(idiom);
        SCOPED_TRACE(portrait.width());
        ui::Window window(idiom);
        auto *opener = new ParentViewController;
        auto *nav = new ui::NavigationController(opener);
        nav->setNavigationBarHidden(true);  // as the title and downloads screens that open the player
        window.setRootViewController(nav);
        window.show();
        tester.setRoot(&window);
        ASSERT_EQ(window.size(), portrait);

        MovieViewModel title;
        title.movie = fetchTitle(2);
        auto *player = new VideoPlayerViewController(PlayerListViewModel::film(title), std::nullopt);
        nav->pushViewController(player, true);
        tester.advance(1.0);
        EXPECT_EQ(window.size(), portrait.transposed()) << "the film plays in a landscape window";
        EXPECT_EQ(player->orientationMask(), VideoPlayerViewController::kLandscapeMask);
        ASSERT_TRUE(waitUntil([&] { return player->playerView() && player->playerView()->player()
                                           && player->playerView()->player()->framesSinceLoad() > 1; }, 15000));
        drainEvents();
        EXPECT_EQ(player->view()->geometry(), window.rect());
        auto *video = player->playerView()->findChild<VideoWidget *>();
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->mapTo(&window, QPoint()), QPoint());
        EXPECT_EQ(video->size(), window.size());
        // The wide picture is fitted into the turned window, not drawn as a band across a portrait one.
        const QSize fitted = QSize(854, 480).scaled(portrait.transposed(), Qt::KeepAspectRatio);
        const QRect picture = pictureArea(video);
        EXPECT_NEAR(picture.width(), fitted.width(), 3) << "picture " << picture.width() << "x" << picture.height();
        EXPECT_NEAR(picture.height(), fitted.height(), 3) << "picture " << picture.width() << "x" << picture.height();
        EXPECT_NEAR(picture.center().x(), window.width() / 2, 3);
        EXPECT_NEAR(picture.center().y(), window.height() / 2, 3);
        if (idiom == ui::Idiom::Phone)
            tester.screenshot(QStringLiteral("player-landscape"));

        ASSERT_TRUE(tester.tap(QStringLiteral("closeButton")));
        tester.advance(1.0);
        drainEvents();
        EXPECT_EQ(nav->topViewController(), opener);
        EXPECT_EQ(window.size(), portrait) << "portrait again after the player";
        EXPECT_EQ(opener->view()->size(), portrait);
        tester.setRoot(nullptr);
    }
}

TEST_F(PlayerScreenTest, OfflineNextAndPreviousFollowTheDownloadFromAFreshStore)
{
    DownloadedMovie film;
    film.movieTitle = QStringLiteral("The Silent River");
    film.movieURL = downloadedFile(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000011.mp4"));
    DownloadedMovie season;
    season.IsSeries = true;
    season.movieTitle = QStringLiteral("Harbour Lights");
    season.seasonTitle = QStringLiteral("Season 1");
    for (int k = 0; k < 3; ++k) {
        DownloadedEpoisode episode;
        episode.episodeTitle = QStringLiteral("Episode %1").arg(k + 1);
        episode.episodeURL = downloadedFile(QStringLiteral("0A1B2C3D-0000-4000-8000-00000000002%1.mp4").arg(k));
        season.episodes.push_back(episode);
    }
    struct Case {
        const char *name;
        DownloadedMovie download;
        std::optional<DownloadedEpoisode> episode;
        bool next, previous;
    };
    const Case cases[] = {
        {"film", film, std::nullopt, false, false},
        {"first episode", season, season.episodes[0], true, false},
        {"middle episode", season, season.episodes[1], true, true},
        {"last episode", season, season.episodes[2], false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh install: the keys hold nothing.
        defaults.remove(QString::fromLatin1(kIsNextButtonEnabledKey));
        defaults.remove(QString::fromLatin1(kIsPrevButtonEnabledKey));
        screen.reset();
        // The list opens downloads with an empty playlist, as it does for every download.
        open(PlayerListViewModel(), PlayingOfflineMovieViewModel(c.download, c.episode));
        ASSERT_NE(screen->playerView(), nullptr);
        EXPECT_EQ(controls()->nextButton->isEnabled(), c.next);
        EXPECT_EQ(controls()->prevButton->isEnabled(), c.previous);
        EXPECT_EQ(tester.tap(QStringLiteral("nextButton")), c.next);
        drainEvents();
        if (!c.episode) {
            EXPECT_EQ(controls()->titleMovie->text(), QStringLiteral("The Silent River"));
            EXPECT_TRUE(screen->playerView()->playerViewModel().isMovie);
        }
    }
}

TEST_F(PlayerScreenTest, TryAgainOnABrokenDownloadedFilmKeepsItAFilm)
{
    DownloadedMovie film;
    film.movieTitle = QStringLiteral("The Silent River");
    film.movieURL = downloadedFile(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000031.mp4"), "not a video at all");
    open(PlayerListViewModel(), PlayingOfflineMovieViewModel(film));
    ASSERT_TRUE(waitUntil([&] { return !screen->errorText().isEmpty(); }, 15000));
    ASSERT_TRUE(tester.tap(QStringLiteral("playerRetryButton")));
    ASSERT_NE(screen->playerView(), nullptr);
    EXPECT_EQ(controls()->titleMovie->text(), QStringLiteral("The Silent River")) << "not an episode \"E1\"";
    EXPECT_TRUE(screen->playerView()->playerViewModel().isMovie);
    EXPECT_FALSE(controls()->nextButton->isEnabled());
    EXPECT_FALSE(controls()->prevButton->isEnabled());
}

TEST_F(PlayerScreenTest, AVideoThatCannotPlayIsExplainedInTheViewersLanguage)
{
    QStringList console;
    console::setSink([&](const QString &line) { console << line; });
    struct Case {
        const char *name;
        QString address;  // what the download record names
        QString cause;    // what the console keeps
    };
    const QString broken = downloadedFile(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000041.mp4"), "not a video");
    const Case cases[] = {
        {"no address", QString(), QStringLiteral("cannot be played")},
        {"not a video", broken, QStringLiteral("0A1B2C3D-0000-4000-8000-000000000041.mp4")},
    };
    const struct {
        const char *code;
        QString expected;
    } languages[] = {
        {"en", QStringLiteral("This video cannot be played.")},
        {"ar", QStringLiteral("لا يمكن تشغيل هذا الفيديو.")},
        {"ku", QStringLiteral("ناتوانرێت ئەم ڤیدیۆیە لێبدرێت.")},
    };
    for (const auto &language : languages)
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(language.code) + " " + c.name);
        useLanguage(QString::fromLatin1(language.code));
        console.clear();
        screen.reset();
        DownloadedMovie film;
        film.movieTitle = QStringLiteral("The Silent River");
        film.movieURL = c.address;
        open(PlayerListViewModel(), PlayingOfflineMovieViewModel(film));
        ASSERT_TRUE(waitUntil([&] { return !screen->errorText().isEmpty(); }, 15000));
        EXPECT_EQ(screen->errorText(), language.expected);
        EXPECT_TRUE(console.join('\n').contains(c.cause)) << console.join('\n').toStdString();
        if (c.address == broken && QLatin1String(language.code) == QLatin1String("ar"))
            tester.screenshot(QStringLiteral("player-error-ar"));
    }
}

TEST_F(PlayerScreenTest, AFilmLeftInItsLastSecondsStartsAgainAndPlays)
{
    const struct {
        const char *name;
        double leftAt;       // the sample film lasts 6 s
        double expectedFrom;
    } cases[] = {
        {"at the end", 5.9, 0.0},
        {"in the middle", 3.0, 0.0},  // still within its last 10 s
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        screen.reset();
        openFilm(2);
        ASSERT_TRUE(waitForFrame());
        player()->pause();
        player()->seek(c.leftAt);
        ASSERT_TRUE(waitUntil([&] { return player()->isPaused() && std::abs(player()->position() - c.leftAt) < 0.1; }));
        screen.reset();  // closing saves the position

        openFilm(2);
        ASSERT_TRUE(waitForFrame());
        ASSERT_TRUE(waitUntil([&] { return player()->duration() > 0; }));
        drainEvents();
        EXPECT_NEAR(player()->position(), c.expectedFrom, 1.0);
        EXPECT_FALSE(player()->isPaused()) << "it plays, not paused on its last frame";
    }
}

} // namespace
