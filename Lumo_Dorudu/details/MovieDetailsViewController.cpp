/*
 * Builds and runs the page of one title. viewDidLoad creates the widget tree over the poster and
 * wires the taps, then starts fetchMovie once the connectivity check passes. The reply is moved
 * onto the main queue and reaches didFetchMovie, which either shows the error illustration or
 * applies the load to movieViewModel and calls fillViews. layoutPage places every child in one
 * top-to-bottom pass; it runs on each resize of the root, whenever the title view reports its
 * height, and after filling. Every asynchronous callback captures a QPointer to the page, so a
 * page that has closed ignores late replies.
 */
#include "details/MovieDetailsViewController.h"

#include "core/user/UserManager.h"
#include "details/CommentViewController.h"
#include "details/DetailsStyle.h"
#include "details/QualityMenu.h"
#include "details/report/ReportView.h"
#include "details/similar/PerformSimilarMovieListViewModel.h"
#include "details/views/HeaderViews.h"
#include "details/views/InfoViews.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/PopupPresenter.h"
#include "platform/ui/core/LinkOpener.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/LottieManager.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/navigation/ControllerType.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/IconRules.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtCore/QEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace lumo {
namespace st = details_style;

void MovieDetailsViewController::setUrlOpener(UrlOpener opener)
{
    ui::setDesktopOpener(std::move(opener));
}

// Only stores the model; no widget exists until viewDidLoad, so layoutPage returns early before
// that.
MovieDetailsViewController::MovieDetailsViewController(MovieViewModel viewModel, QObject *parent)
    : ParentViewController(parent), movieViewModel(std::move(viewModel))
{
    setObjectName(QStringLiteral("MovieDetailsViewController"));
}

MovieDetailsViewController::~MovieDetailsViewController()
{
    // The strips may outlive this object for a moment while the view tears down: cut them off
    // from the data sources that go with it.
    for (TitledStripView *strip : {m_actorView.data(), m_similarView.data()}) {
        // A strip that is already destroyed reads as null through its QPointer and is skipped.
        if (strip && strip->collectionView()) {
            strip->collectionView()->setDataSource(nullptr);
            strip->collectionView()->setDelegate(nullptr);
        }
    }
}

void MovieDetailsViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    QWidget *root = view();

    // The poster is a child of the root, not of the page, so it stays fixed while the page
    // scrolls; the scroll area is created after it and is stacked above it.
    m_poster = new LumoDoruduImageView(AppColor::clear, QImage(), QRect(), st::kPosterRadius, root);
    m_poster->setObjectName(QStringLiteral("posterMovieImageView"));
    m_poster->setContentMode(ui::ImageView::ContentMode::AspectFill);

    m_scroll = new QScrollArea(root);
    m_scroll->setObjectName(QStringLiteral("mainScrollView"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area and the page inside its viewport are both made transparent, so the poster shows
    // through the scrolling content.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("detailsPage"));
    m_scroll->setWidget(m_page);
    // The page keeps the size layoutPage gives it, so its height alone decides how far the area
    // scrolls.
    m_scroll->setWidgetResizable(false);

    m_header = new HeaderNavigationMovieDetailsView(m_page);
    const int disc = byIdiom(st::kPlayDiscPhone, st::kPlayDiscTablet);
    // A radius of half the side makes the view a circle: on a phone, a 60-point disc with a radius
    // of 30.
    m_playDisc = new LumoDoruduView(AppColor::black, true, QRect(), disc / 2.0, st::kPlayDiscAlpha, m_page);
    m_playDisc->setObjectName(QStringLiteral("containerPlayButton"));
    m_playButton = new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QStringLiteral("playBtn"), true, true,
                                                QRect(), 10, m_playDisc);
    m_playButton->setObjectName(QStringLiteral("playButton"));
    m_titleView = new MovieTitleWithGenresView(m_page);
    m_actions = new ContainerMovieActionView(m_page);
    m_labels = new ContainerMovieDetailLabelsView(m_page);
    m_story = new StoryMovieView(m_page);
    m_actorView = new TitledStripView(TitledStripView::Kind::cast, m_page);
    m_similarView = new TitledStripView(TitledStripView::Kind::similar, m_page);
    m_commentView = new CommentView(m_page);

    // The callbacks stored on child views and handed to asynchronous calls may run after this
    // controller is gone; through this pointer they then do nothing.
    QPointer<MovieDetailsViewController> self(this);
    m_titleView->summationHeightSubViewsCompletion = [self](int height) {
        if (!self)
            return;
        // A tablet adds kTitleExtraTablet to the reported height and a phone adds 0; the whole
        // page is then laid out again with the new height.
        self->m_titleHeight = height + byIdiom(0, st::kTitleExtraTablet);
        self->layoutPage();
    };
    connect(m_playButton, &QAbstractButton::clicked, this, &MovieDetailsViewController::handleTapPlay);
    // The context object ties these lambdas to this controller, so they are disconnected when it
    // is destroyed.
    connect(m_header, &HeaderNavigationMovieDetailsView::didTapBack, this, [this] {
        if (ui::NavigationController *nav = navigationController())
            nav->popViewController(true);
    });
    connect(m_header, &HeaderNavigationMovieDetailsView::didTapFavorite, this, &MovieDetailsViewController::toggleFavoriate);
    connect(m_titleView, &MovieTitleWithGenresView::didTapGenre, this, &MovieDetailsViewController::didTapGenre);
    connect(m_actions, &ContainerMovieActionView::didTapMovieAction, this, &MovieDetailsViewController::didTapMovieAction);
    connect(m_commentView, &CommentView::showComments, this, [this] {
        // Comments open only once a record has loaded, because the route needs the title's id.
        if (movieViewModel.movie)
            navigate(ControllerType::comment{movieViewModel.titleId()});
    });
    m_actorDataSource.didTapActor = [self](const QString &name) {
        if (self)
            self->didTapActor(name);
    };

    // The root is watched so that every resize lays the page out again (see eventFilter).
    root->installEventFilter(this);
    // The first layout runs before any data arrives: m_filled is false, so the page only takes the
    // scroll area's height.
    layoutPage();
    IllustrationManager::shared().setDelegate(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->fetchMovie();
    });
}

void MovieDetailsViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    // The scissor button's tint is refreshed on every appearance, not only on the first.
    if (m_header)
        updateScissorTint(m_header->scissorButton);
    // With the bar hidden, layoutPage starts the scroll area at kPageTop (20) instead of below the
    // bar.
    if (ui::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
}

bool MovieDetailsViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the root trigger a layout; every event still goes on to the base filter.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutPage();
    return ParentViewController::eventFilter(watched, event);
}

void MovieDetailsViewController::layoutPage()
{
    // Guards calls that come before viewDidLoad has built the widgets.
    if (!m_scroll)
        return;
    QWidget *root = view();
    const int rootW = root->width();
    const int side = byIdiom(st::kPageSidePhone, st::kPageSideTablet);
    // Example: with the navigation bar hidden, top = 0 + 20 = 20.
    const int top = (navigationController() && !navigationController()->isNavigationBarHidden() ? ui::NavigationBar::kHeight : 0)
        + st::kPageTop;
    m_poster->setGeometry(0, 0, rootW, int(root->height() * st::kPosterHeightShare));
    // Example on a 390-wide phone: side is 12, so the scroll area is 366 wide. std::max keeps both
    // sizes non-negative in very small windows.
    m_scroll->setGeometry(side, top, std::max(0, rootW - 2 * side), std::max(0, root->height() - top - st::kPageBottom));

    const int pageW = m_scroll->width();
    // Edge insets are measured from the window's edges; the page starts `side` inside them.
    auto span = [&](int inset) { return QRect(inset - side, 0, std::max(0, rootW - 2 * inset), 0); };
    auto place = [](QWidget *w, QRect r, int y, int h) {
        r.moveTop(y);
        r.setHeight(h);
        w->setGeometry(r);
    };
    const int block = byIdiom(st::kBlockInsetPhone, st::kBlockInsetTablet);
    // Example: a phone has block 12 and side 12, so the header spans x 0 to the full page width; a
    // tablet has block 44 and side 32, so it starts at x 12 and is rootW − 88 wide.
    place(m_header, span(block), 0, st::kHeaderHeight);

    const int disc = byIdiom(st::kPlayDiscPhone, st::kPlayDiscTablet);
    // The disc sits at half the scroll height minus a lift, but never higher than just below the
    // header. Example on a phone with a scroll height of 700: 350 − 120 = 230 against 40 + 30 =
    // 70, so the centre is 230 and the top is 200.
    const int discCentreY = std::max(st::kHeaderHeight + disc / 2, m_scroll->height() / 2 - byIdiom(st::kPlayLiftPhone, st::kPlayLiftTablet));
    m_playDisc->setGeometry(pageW / 2 - disc / 2, discCentreY - disc / 2, disc, disc);
    m_playButton->setGeometry(0, 0, disc, disc);

    // QRect::bottom() is top + height − 1, hence the + 1.
    int y = m_playDisc->geometry().bottom() + 1 + byIdiom(st::kTitleTopPhone, st::kTitleTopTablet);
    const int titleW = int(rootW * st::kTitleWidthShare);
    // Until the title view reports a height, the page reserves the height of a title block with
    // zero genre rows.
    const int titleH = std::max(m_titleHeight, MovieTitleWithGenresView::heightForRows(0));
    m_titleView->setGeometry(pageW / 2 - titleW / 2, y, titleW, titleH);
    y += titleH + byIdiom(st::kActionsTopPhone, st::kActionsTopTablet);

    const int actionsW = int(rootW * byIdiom(st::kActionsWidthSharePhone, st::kActionsWidthShareTablet));
    const int actionsH = byIdiom(st::kActionsHeightPhone, st::kActionsHeightTablet);
    // The actions are centred in window coordinates and then shifted into page coordinates by
    // side. Example with rootW 390 on a phone: actionsW = 325, x = 195 − 12 − 162 = 21.
    m_actions->setGeometry(rootW / 2 - side - actionsW / 2, y, actionsW, actionsH);
    y += actionsH + 20;

    // Taller than designed only when a value and its caption would not fit (the Arabic face).
    const int labelsH = std::max(byIdiom(st::kLabelsHeightPhone, st::kLabelsHeightTablet), m_labels->minimumSizeHint().height());
    place(m_labels, span(st::kBlockInsetPhone), y, labelsH);
    y += labelsH + st::kStoryTop;

    const QRect storySpan = span(block);
    // A story view with no height-for-width answers -1, so it falls back to its size hint.
    const int storyH = m_story->heightForWidth(storySpan.width()) > 0 ? m_story->heightForWidth(storySpan.width())
                                                                        : m_story->sizeHint().height();
    place(m_story, storySpan, y, storyH);
    y += storyH + 10;
    const int castH = byIdiom(st::kCastHeightPhone, st::kCastHeightTablet);
    place(m_actorView, span(block), y, castH);
    y += castH + 20;
    place(m_similarView, span(block), y, st::kSimilarHeight);
    y += st::kSimilarHeight + 10;
    place(m_commentView, span(block), y, st::kCommentRowHeight);
    y += st::kCommentRowHeight + 20;
    // Before filling, the page exactly fills the scroll area and nothing scrolls; after filling,
    // its height is the running sum of the blocks.
    m_page->resize(pageW, m_filled ? y : m_scroll->height());
}

void MovieDetailsViewController::fetchMovie()
{
    QPointer<MovieDetailsViewController> self(this);
    // The reply is moved onto the main queue before any widget is touched.
    MovieViewModel::fetchTitle(movieViewModel.movieIdParameter, [self](TitleLoad load) {
        runOnMainQueue([self, load = std::move(load)]() mutable {
            if (self)
                self->didFetchMovie(std::move(load));
        });
    });
}

void MovieDetailsViewController::didFetchMovie(TitleLoad load)
{
    // The loading animation is hidden whether the load failed or not.
    LottieManager::shared().hide();
    if (load.error) {
        // The delegate is set again before showing, since the shared manager may have been handed
        // to another screen since viewDidLoad.
        IllustrationManager::shared().setDelegate(this);
        IllustrationManager::shared().show(rawValue(*load.error), view());
        return;
    }
    movieViewModel.apply(std::move(load));
    fillViews();
}

void MovieDetailsViewController::showLoadedViews()
{
    m_header->show();
    // The scissor button shows only when a record exists and that record asks for it.
    m_header->scissorButton->setVisible(movieViewModel.movie && movieViewModel.movie->showsScissorButton());
    // Beta users do not get the play disc.
    m_playDisc->setVisible(!UserManager::shared().beta());
    m_playButton->show();
    for (QWidget *w : {static_cast<QWidget *>(m_labels), static_cast<QWidget *>(m_actions), static_cast<QWidget *>(m_story),
                       static_cast<QWidget *>(m_actorView), static_cast<QWidget *>(m_similarView),
                       static_cast<QWidget *>(m_commentView)})
        w->show();
}

void MovieDetailsViewController::fillViews()
{
    m_filled = true;
    showLoadedViews();

    // When no poster address can be formed, no image is requested, but the gradient is still
    // added.
    const std::optional<QUrl> poster = movieViewModel.movie ? posterAddress(movieViewModel.movie->posterAddress()) : std::nullopt;
    if (poster)
        ui::RemoteImageLoader::shared().setImage(m_poster, *poster);
    addBottomGradient(m_poster);

    m_titleView->didReceivedMovieViewModel = movieViewModel;
    m_titleView->fillContent();
    m_labels->fill(movieViewModel);
    m_story->fill(movieViewModel);
    m_commentView->fill(movieViewModel);
    m_header->setFavouriteStar(movieViewModel.isFavourite());

    // The data sources read the model through a pointer to this member; the destructor detaches
    // them from the collections.
    m_actorDataSource.movieViewModel = &movieViewModel;
    m_similarDataSource.movieViewModel = &movieViewModel;
    m_similarDataSource.delegate = WeakMovieDetails(this);
    m_actions->configure(movieViewModel.isSeries());
    ui::CollectionView *cast = m_actorView->collectionView();
    cast->setDataSource(&m_actorDataSource);
    cast->setDelegate(&m_actorDataSource);
    ui::CollectionView *similar = m_similarView->collectionView();
    similar->setDataSource(&m_similarDataSource);
    similar->setDelegate(&m_similarDataSource);
    // Both strips reload only after their sources and delegates are set.
    similar->reloadData();
    cast->reloadData();
    // Laid out again now that m_filled is set and the labels may need more height.
    layoutPage();
}

void MovieDetailsViewController::didTapTryAgain()
{
    // The illustration is removed first; the retry goes through the same connectivity check as the
    // first load.
    IllustrationManager::shared().hide(view());
    QPointer<MovieDetailsViewController> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->fetchMovie();
    });
}

void MovieDetailsViewController::handleTapPlay()
{
    // A series opens the seasons pager; a film goes straight to the player.
    if (movieViewModel.isSeries()) {
        navigate(ControllerType::seasonPaging{movieViewModel});
        return;
    }
    navigate(ControllerType::player{PlayerListViewModel::film(movieViewModel), std::nullopt});
}

void MovieDetailsViewController::didTapMovieAction(MovieActionType type)
{
    // The switch has no default, so any value it does not list does nothing.
    switch (type) {
    case MovieActionType::download:
        showDownloadMenu();
        return;
    case MovieActionType::trailer:
        openTrailer();
        return;
    case MovieActionType::report:
        showReportForm();
        return;
    }
}

void MovieDetailsViewController::openTrailer()
{
    const QString text = movieViewModel.movie ? movieViewModel.movie->trailer.value_or(QString()) : QString();
    const QUrl address(text, QUrl::StrictMode);
    // An empty, malformed (under strict parsing) or schemeless address such as a bare path is
    // dropped without a message.
    if (text.isEmpty() || !address.isValid() || address.scheme().isEmpty())
        return;
    ui::openServiceLink(address);
}

void MovieDetailsViewController::showReportForm()
{
    auto *form = new ReportView;
    QPointer<MovieDetailsViewController> self(this);
    // Through this connection the form becomes sender() in didTapReport.
    connect(form, &ReportView::didTapReport, this, &MovieDetailsViewController::didTapReport);
    ui::PopupAttributes attributes = makePopupAttributes(ui::PopupAttributes::Position::Center);
    // The presenter centres a frame of this share of the width, the form's own width.
    attributes.widthRatio = ReportView::widthShare();
    ui::PopupPresenter::shared().display(form, attributes, view()->window());
}

void MovieDetailsViewController::didTapReport(qint64 reasonId, const QString &description)
{
    // The form stays until the report was accepted: a failure keeps the reason and the text.
    QPointer<ReportView> form(qobject_cast<ReportView *>(sender()));
    showLoadingHUD(Localization::shared().text("Please wait while fetch data"));
    QPointer<MovieDetailsViewController> self(this);
    sendReport(movieViewModel.titleId(), reasonId, description, [self, form](std::optional<NetworkError> error) {
        runOnMainQueue([self, form, error] {
            // The form is told the send has ended even when the page has already closed.
            if (form)
                form->sendDidEnd();
            if (!self)
                return;
            if (error) {
                // The form stays on top of the page's overlay: the error is told above it.
                self->hud->dismiss(false);
                self->showAlert(QStringLiteral("Error"), rawValue(*error), QStringLiteral("OK"), std::nullopt, {});
                return;
            }
            // The popup is dismissed only if the form is still the presenter's current content, so
            // another popup shown meanwhile stays open.
            if (form && ui::PopupPresenter::shared().currentContent() == form)
                ui::PopupPresenter::shared().dismiss();
            self->showSuccessHUD(QStringLiteral("Your report was sent successfully"));
        });
    });
}

void MovieDetailsViewController::toggleFavoriate(LumoDoruduButtonWithIcon *button)
{
    // Without a login, no request is sent; the alert only offers to open the login screen.
    if (!UserManager::shared().isLoggedIn()) {
        QPointer<MovieDetailsViewController> self(this);
        showLoginRequiredAlert([self] {
            if (self)
                self->openLoginViewController();
        });
        return;
    }
    showLoadingHUD(Localization::shared().text("Please wait while fetch data"));
    QPointer<MovieDetailsViewController> self(this);
    QPointer<LumoDoruduButtonWithIcon> target(button);
    // The current flag picks the request: a favourite is removed and anything else is added.
    sendFavouriteChange(movieViewModel.titleId(), movieViewModel.isFavourite(), [self, target](std::optional<NetworkError> error) {
        runOnMainQueue([self, target, error] {
            if (self)
                self->didToggleFavoriate(error, target);
        });
    });
}

void MovieDetailsViewController::didToggleFavoriate(std::optional<NetworkError> error, QPointer<LumoDoruduButtonWithIcon> button)
{
    if (error) {
        showErrorHUD(rawValue(*error));
        return;
    }
    const bool wasFavourite = movieViewModel.isFavourite();
    // The record and the star change together at once, so that a second tap sends the opposite
    // request whatever became of the overlay.
    if (movieViewModel.movie)
        movieViewModel.movie->setFavourite(!wasFavourite);
    // The record changes in every case, but the star changes only when the tapped button is the
    // header's favourite button.
    if (button && m_header && button == m_header->favoriateButton)
        m_header->setFavouriteStar(!wasFavourite);
    showSuccessHUD(wasFavourite ? QStringLiteral("Movie was removed from favoriate") : QStringLiteral("Movie was added to favoriate"));
}

void MovieDetailsViewController::showDownloadMenu()
{
    QPointer<MovieDetailsViewController> self(this);
    // m_qualities lets only one qualities request run at a time; the chosen quality downloads the
    // loaded record.
    offerQualities(this, m_qualities, m_actions->downloadView, {movieViewModel.titleId(), std::nullopt, std::nullopt},
                   [self](const MediaQuality &quality) {
                       if (self)
                           downloadFilmFromPage(self, self->movieViewModel.movie.value_or(Movie{}), quality);
                   });
}

void MovieDetailsViewController::leaveAndTell(qint64 id, const std::optional<QString> &name, MovieDetailsEventType type)
{
    // A local copy is taken, so the call after popping does not read a member of this page.
    const WeakDelegate<ReceivedEventFromMovieDetailsProtocol> opener = delegate;
    if (ui::NavigationController *nav = navigationController())
        nav->popViewController(true);
    if (opener)
        opener->didReceiveEvent(id, name, type);
}

void MovieDetailsViewController::didTapGenre(const QString &genre)
{
    // Genre and actor events carry 0 as the id; the name is what the opener receives.
    leaveAndTell(0, genre, MovieDetailsEventType::genre);
}

void MovieDetailsViewController::didTapActor(const QString &name)
{
    leaveAndTell(0, name, MovieDetailsEventType::actor);
}

void MovieDetailsViewController::showMovieDetails(qint64 movieId)
{
    // The new page takes this page's place and its opener, so its genre and actor taps still
    // reach a screen that lives.
    ui::NavigationController *nav = navigationController();
    if (!nav)
        return;
    MovieViewModel next;
    // The new page gets only the id and loads everything itself in its own viewDidLoad.
    next.movieIdParameter = movieId;
    auto *details = new MovieDetailsViewController(std::move(next));
    details->delegate = delegate;
    // Popping without animation and then pushing keeps the stack at the same depth.
    nav->popViewController(false);
    nav->pushViewController(details, true);
}

void MovieDetailsViewController::updateFavorite(qint64 movieId, bool isFavorite)
{
    // The strip keeps the new flag, so a poster redrawn later shows it and its next tap sends the
    // opposite request.
    if (!movieViewModel.similarMovieListViewModel)
        return;
    setFavouriteFlag(movieViewModel.similarMovieListViewModel->similarMovies, movieId, isFavorite);
    if (m_similarView)
        m_similarView->collectionView()->reloadData();
}

} // namespace lumo
