#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "details/MovieViewModel.h"
#include "details/views/Strips.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/base/RouterProtocols.h"
#include "shell/helpers/SendGuard.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>

class QScrollArea;

namespace lumo {

class CommentView;
class ContainerMovieActionView;
class ContainerMovieDetailLabelsView;
class HeaderNavigationMovieDetailsView;
class LumoDoruduButtonWithIcon;
class LumoDoruduImageView;
class LumoDoruduView;
class MovieTitleWithGenresView;
class StoryMovieView;
enum class MovieActionType;

/// The page of one title, film or series: loads the record and its similar titles through the
/// load gate, then fills one scrolling page over the poster. Play opens the seasons pager of a
/// series or the player of a film; the tiles open the trailer, the report form or the download
/// menu; genre and actor taps leave the page and go to the screen that opened it.
class MovieDetailsViewController : public ParentViewController,
                                   public IllustrationProtocol,
                                   public MovieDetailsProtocol {
    Q_OBJECT

public:
    explicit MovieDetailsViewController(MovieViewModel movieViewModel, QObject *parent = nullptr);
    ~MovieDetailsViewController() override;

    /// The opener; told when a genre or an actor is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;
    MovieViewModel movieViewModel;

    /// Opens a trailer address outside the application; replaced by tests.
    using UrlOpener = std::function<bool(const QUrl &)>;
    /// Replaces the desktop hand-off (ui::setDesktopOpener, shared by every screen); only http and
    /// https links reach it (ui::openServiceLink).
    static void setUrlOpener(UrlOpener opener);

    HeaderNavigationMovieDetailsView *headerNavigationMovieDetailsView() const { return m_header; }
    MovieTitleWithGenresView *movieTitleWithGenresView() const { return m_titleView; }
    ContainerMovieActionView *containerMovieActionView() const { return m_actions; }
    ContainerMovieDetailLabelsView *containerMovieDetailLabelsView() const { return m_labels; }
    TitledStripView *actorView() const { return m_actorView; }
    TitledStripView *similarMovieView() const { return m_similarView; }
    CommentView *commentView() const { return m_commentView; }
    LumoDoruduButtonWithIcon *playButton() const { return m_playButton; }
    LumoDoruduView *containerPlayButton() const { return m_playDisc; }
    QScrollArea *mainScrollView() const { return m_scroll; }

    void handleTapPlay();
    void didTapMovieAction(MovieActionType type);
    void toggleFavoriate(LumoDoruduButtonWithIcon *button);
    void didTapReport(qint64 reasonId, const QString &description);
    void didTapGenre(const QString &genre);
    void didTapActor(const QString &name);

    void showMovieDetails(qint64 movieId) override;
    void updateFavorite(qint64 movieId, bool isFavorite) override;
    void didTapTryAgain() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fetchMovie();
    void didFetchMovie(TitleLoad load);
    void fillViews();
    void showLoadedViews();
    void layoutPage();
    void didToggleFavoriate(std::optional<NetworkError> error, QPointer<LumoDoruduButtonWithIcon> button);
    void openTrailer();
    void showReportForm();
    void showDownloadMenu();
    /// Leaves the page, then tells the opener (when it is still there).
    void leaveAndTell(qint64 id, const std::optional<QString> &name, MovieDetailsEventType type);

    HeaderNavigationMovieDetailsView *m_header = nullptr;
    MovieTitleWithGenresView *m_titleView = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_page = nullptr;
    LumoDoruduImageView *m_poster = nullptr;
    LumoDoruduButtonWithIcon *m_playButton = nullptr;
    LumoDoruduView *m_playDisc = nullptr;
    ContainerMovieActionView *m_actions = nullptr;
    ContainerMovieDetailLabelsView *m_labels = nullptr;
    QPointer<TitledStripView> m_actorView;
    ActorDataSource m_actorDataSource;
    QPointer<TitledStripView> m_similarView;
    SimilarMovieDataSource m_similarDataSource;
    CommentView *m_commentView = nullptr;
    StoryMovieView *m_story = nullptr;
    int m_titleHeight = 0;
    bool m_filled = false;
    /// The download tile's qualities request: one at a time.
    SendGuard m_qualities;
};

} // namespace lumo
