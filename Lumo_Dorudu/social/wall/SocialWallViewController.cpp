/*
 * Runs the social wall screen. It loads pages of posts through the list view model, copies the
 * model's post list into the table's data source and reloads the table, and answers the taps each
 * card forwards. When opened from a profile (isLoadFromProfile) it shows the posts already in the
 * view model, with a close button and no paging. Otherwise it fetches the first page, loads
 * further pages from a load-more footer, and starts over when a post is published. Each change
 * goes into viewModel->arrayOfScialWallData first and is then copied to m_dataSource; asynchronous
 * answers go through runOnMainQueue and a QPointer, so a closed screen ignores late replies.
 */
#include "social/wall/SocialWallViewController.h"

#include "core/network/ConsoleLog.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/components/ActionMenu.h"
#include "platform/ui/components/Alert.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBarController.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/LottieManager.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "shell/theme/AppColor.h"
#include "social/wall/WallComposerBox.h"
#include "social/wall/WallMediaViewers.h"
#include "social/wall/WallStyle.h"

#include <QtWidgets/QPushButton>

namespace lumo {

namespace style = wallstyle;

namespace {

// Announcements the wall listens to and sends.
const char *const kPostPublished = "updateSocialWall";
const char *const kCommentAdded = "addedComment";
// Posted when a wall opened from a profile is closed.
const char *const kProfileWallClosed = "updateProfileSocialWall";
/// Where an announcement carries its object.
const char *const kObjectKey = "object";

// Every text the screen shows goes through this lookup, except the report wait message.
QString localized(const char *key) { return Localization::shared().text(key); }

} // namespace

// The table is built here so that it exists before viewDidLoad places it and sets its delegates.
SocialWallViewController::SocialWallViewController(QObject *parent)
    : ParentViewController(parent),
      viewModel(SocialWallListViewModel::make()),
      m_tableView(makeTableView<SocialWallListCell>(QString::fromLatin1(cellid::SOCIAL_WALL_LIST_CELL), AppColor::clear))
{
    setObjectName(QStringLiteral("SocialWallViewController"));
    m_tableView->setObjectName(QStringLiteral("socialWallTableView"));
}

SocialWallViewController::~SocialWallViewController() { releaseList(m_tableView); }

void SocialWallViewController::viewDidLoad()
{
    // layoutScreen runs first so the composer and the table are in the view before the data source
    // is attached and the first load starts.
    ParentViewController::viewDidLoad();
    layoutScreen();
    m_dataSource.profileImageDelegate = WeakDelegate<ProfileImageDelegate>::of(this);
    m_dataSource.delegate = WeakDelegate<SocialWallListViewDelegate>::of(this);
    // This screen becomes the illustration delegate so that the error illustration's "Try Again!"
    // calls didTapTryAgain here.
    IllustrationManager::shared().setDelegate(this);
    // One object serves as both the table's delegate and its data source.
    m_tableView->setDelegate(&m_dataSource);
    m_tableView->setDataSource(&m_dataSource);

    QPointer<SocialWallViewController> self(this);
    // From a profile, the posts are already in the view model, so they are shown without a fetch
    // and the only bar button is close.
    if (isLoadFromProfile) {
        showSocialWall();
        setLeftBarButtonItems({ui::BarButtonItem{QString(), ui::namedIcon(QStringLiteral("closeSettings")),
                                                 QStringLiteral("wallCloseButton"), [self] {
                                                     if (self)
                                                         self->handleClose();
                                                 }}});
    } else {
        // On the main wall, the first page is fetched and the footer asks for the next page
        // whenever the table is scrolled to its end.
        loadSocialWall();
        ui::LoadMoreFooter::attach(m_tableView, [self] {
            if (self)
                self->loadMoreSocialWall();
        });
    }
    observeAnnouncements();
}

void SocialWallViewController::layoutScreen()
{
    auto *box = new WallComposerBox(view());
    box->setObjectName(QStringLiteral("containerPostActionView"));
    QPointer<SocialWallViewController> self(this);
    connect(box, &WallComposerBox::addPostTapped, this, [this] { didTapAddPost(); });
    anchor(box, [](const QWidget *host) {
        return QRect(style::kSideInset, style::kComposerTop, qMax(0, host->width() - 2 * style::kSideInset),
                     style::kComposerHeight);
    });
    box->setHidden(true);
    m_containerPostActionView = box;

    m_tableView->setParent(view());
    anchor(m_tableView, [](const QWidget *host) {
        const int top = style::kComposerTop + style::kComposerHeight + style::kTableTopGap;
        return QRect(style::kSideInset, top, qMax(0, host->width() - 2 * style::kSideInset),
                     qMax(0, host->height() - top - style::kTableBottomGap));
    });
    m_tableView->show();
}

void SocialWallViewController::observeAnnouncements()
{
    // Only two announcements are acted on; any other name is ignored. A comment announcement is
    // used only when its object converts to a post view model.
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this,
            [this](const QString &name, const QVariantMap &userInfo) {
                if (name == QLatin1String(kCommentAdded)) {
                    const QVariant object = userInfo.value(QLatin1String(kObjectKey));
                    if (object.canConvert<SocialWallViewModelPtr>())
                        handleReceivedAddedComment(object.value<SocialWallViewModelPtr>());
                } else if (name == QLatin1String(kPostPublished)) {
                    handleUpdateSocialWall();
                }
            });
}

void SocialWallViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    QPointer<SocialWallViewController> self(this);
    // The title and composer change are handed to runOnMainQueue, and skipped if the screen has
    // closed or has no navigation controller by then.
    runOnMainQueue([self] {
        if (!self || !self->navigationController())
            return;
        setNavigationTitle(self->navigationController(), localized("Social Wall"));
        // With no posts in the model yet, the composer stays hidden.
        if (self->viewModel->arrayOfScialWallData.empty())
            self->setComposerHidden(true);
    });
}

// The navigation bar stays while the wall loads: with the back swipe off it is the viewer's only
// way back from a wall that cannot load (offline, or a failed first page).
void SocialWallViewController::setComposerHidden(bool hidden)
{
    if (m_containerPostActionView)
        m_containerPostActionView->setHidden(hidden);
}

void SocialWallViewController::loadSocialWall()
{
    // The composer stays hidden until a page arrives; showSocialWall shows it again.
    setComposerHidden(true);
    QPointer<SocialWallViewController> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (!self)
            return;
        // The fetch asks for the model's current pageNumber. Its reply takes the non-alert path,
        // so a failure is shown as the full-screen error.
        self->viewModel->fetchSocialWall([self](std::optional<NetworkError> error) {
            runOnMainQueue([self, error] {
                if (self)
                    self->handleSocialWallReply(error, false);
            });
        });
    });
}

void SocialWallViewController::loadMoreSocialWall()
{
    // The page number moves forward before the fetch, and handleSocialWallReply moves it back if
    // the fetch fails. For example, page 3 fails, pageNumber returns to 2, and the next scroll to
    // the end asks for 3 again. Unlike the first load, no connection check runs first.
    ++viewModel->pageNumber;
    QPointer<SocialWallViewController> self(this);
    viewModel->fetchSocialWall([self](std::optional<NetworkError> error) {
        runOnMainQueue([self, error] {
            if (self)
                self->handleSocialWallReply(error, true);
        });
    });
}

void SocialWallViewController::handleSocialWallReply(std::optional<NetworkError> error, bool asAlert)
{
    // Loader and tab bar are restored on every reply, success or failure.
    LottieManager::shared().hide();
    if (ui::TabBarController *tabs = tabBarController())
        tabs->view()->setEnabled(true);
    ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_tableView);
    if (!error) {
        // On success, the footer stops its spinner and is told that a page came in before the
        // table is reloaded.
        if (footer && footer->isLoading())
            footer->endLoading();
        if (footer)
            footer->pageArrived();
        showSocialWall();
        return;
    }
    if (asAlert) {
        // The failed page is asked for again at the next scroll to the end, and paging goes on.
        --viewModel->pageNumber;
        if (footer && footer->isLoading())
            footer->endLoading();
    } else {
        // "Try Again!" must reach the screen that shows the error.
        IllustrationManager::shared().setDelegate(this);
    }
    showError(*error, asAlert);
}

void SocialWallViewController::showSocialWall()
{
    setComposerHidden(false);
    // The whole list of shared post pointers is copied and the table fully reloaded, so cards
    // match the model after any change.
    m_dataSource.arrayOfSocialWallData = viewModel->arrayOfScialWallData;
    m_tableView->reloadData();
}

void SocialWallViewController::handleUpdateSocialWall()
{
    // A wall opened from a profile does not page, so a newly published post does not reload it.
    if (isLoadFromProfile)
        return;
    // The model and the footer go back to the first page, and the table is emptied so old posts
    // are not shown during the reload.
    viewModel->reset();
    if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_tableView))
        footer->awaitFirstPage();
    m_dataSource.arrayOfSocialWallData.clear();
    m_tableView->reloadData();
    loadSocialWall();
}

void SocialWallViewController::handleReceivedAddedComment(const SocialWallViewModelPtr &post)
{
    if (!post)
        return;
    // The post is matched by its id; a post no longer on the wall is ignored.
    const int index = viewModel->indexOfPost(post->socialId());
    if (index < 0)
        return;
    viewModel->arrayOfScialWallData[size_t(index)] = post;
    showSocialWall();
}

void SocialWallViewController::handleClose()
{
    // The announcement is posted only after the dismissal completes.
    dismiss(true, [] { NotificationCenter::defaultCenter().post(QString::fromLatin1(kProfileWallClosed)); });
}

void SocialWallViewController::didTapAddPost()
{
    if (UserManager::shared().isLoggedIn()) {
        // A logged-in viewer goes straight to the composer; anyone else is asked to log in first.
        navigate(ControllerType::addSocialWall{});
        return;
    }
    QPointer<SocialWallViewController> self(this);
    showLoginRequiredAlert([self] {
        if (self)
            self->openLoginViewController();
    });
}

void SocialWallViewController::didTapLike(const SocialWallViewModelPtr &post)
{
    if (!UserManager::shared().isLoggedIn()) {
        QPointer<SocialWallViewController> self(this);
        showLoginRequiredAlert([self] {
            if (self)
                self->openLoginViewController();
        });
        return;
    }
    // A second tap before the answer would send the same action again.
    if (!post || post->isLikeInFlight())
        return;
    // The action is chosen from the state at the time of the tap: an unliked post is liked and a
    // liked one is unliked.
    const bool like = !post->isLiked();
    QPointer<SocialWallViewController> self(this);
    post->likePost([self, post, like](std::optional<ActionError> error) {
        runOnMainQueue([self, post, like, error] {
            if (!self)
                return;
            if (error) {
                // Not stored: the heart and the count stay as they are.
                console::print(QStringLiteral("like failed: ") + error->text());
                self->showAlert(localized("Error"), error->text(), localized("OK"), std::nullopt, {});
                return;
            }
            // The wall may have been refreshed meanwhile: the post is found again by its id.
            const int index = self->viewModel->indexOfPost(post->socialId());
            if (index < 0)
                return;
            // The change goes to the model's copy first, and the data source is then refreshed
            // from it.
            self->viewModel->arrayOfScialWallData[size_t(index)]->applyLike(like);
            self->m_dataSource.arrayOfSocialWallData = self->viewModel->arrayOfScialWallData;
            // Only this post's card is reloaded: its section is the post's index, and row 0
            // because each section holds one card.
            self->m_tableView->reloadRows({ui::IndexPath{index, 0}});
        });
    });
}

void SocialWallViewController::didTapComment(const SocialWallViewModelPtr &post)
{
    // The comments screen gets the post itself, not only its id.
    if (post)
        navigate(ControllerType::socialComment{post});
}

void SocialWallViewController::didTapPlayVideo(const SocialWallViewModelPtr &post)
{
    // A missing post gives an empty address, which is rejected together with invalid addresses and
    // ones without a scheme.
    const QUrl url(post ? post->postContent() : QString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    auto *player = new WallVideoPlayerController(url);
    QPointer<WallVideoPlayerController> shown(player);
    // Playback starts once the player has been presented, and only if it is still open by then.
    present(player, true, [shown] {
        if (shown)
            shown->play();
    });
}

void SocialWallViewController::didTapImage(const SocialWallViewModelPtr &post)
{
    if (!post)
        return;
    // A video card's picture is its play area: the address is the video, not a photo.
    if (post->isVideo()) {
        didTapPlayVideo(post);
        return;
    }
    // The photo viewer gets a list holding only this post's address, opened at index 0.
    present(new WallPhotoViewerController({QUrl(post->postContent())}, 0), true);
}

void SocialWallViewController::didTapMenu(const SocialWallViewModelPtr &post, QWidget *sourceView)
{
    if (!post)
        return;
    // When logged out the action list stays empty and the menu is still presented. Logged in,
    // one's own post offers Delete and any other post offers Report.
    QList<ui::MenuAction> actions;
    if (UserManager::shared().isLoggedIn()) {
        QPointer<SocialWallViewController> self(this);
        const bool own = post->isMine();
        actions << ui::MenuAction{localized(own ? "Delete" : "Report"), QIcon(), appColor(AppColor::orange),
                                  [self, post, own] {
                                      if (!self)
                                          return;
                                      if (own)
                                          self->confirmDelete(post);
                                      else
                                          self->reportPost(post);
                                  }};
    }
    auto *menu = new ui::ActionMenu(actions, view());
    menu->setObjectName(QStringLiteral("wallActionMenu"));
    // The menu hangs from the card's menu button when there is one, otherwise from the screen's
    // view.
    menu->present(sourceView ? sourceView : view(), true);
}

void SocialWallViewController::confirmDelete(const SocialWallViewModelPtr &post)
{
    QPointer<SocialWallViewController> self(this);
    // Delete goes ahead only after confirmation; Cancel only writes a log line.
    showAlert(localized("Delete post"), localized("Are you sure to delete this post?"), localized("Delete"),
              localized("Cancel"),
              [self, post] {
                  if (self)
                      self->deletePost(post);
              },
              [] { console::print(QStringLiteral("Nothing")); });
}

void SocialWallViewController::deletePost(const SocialWallViewModelPtr &post)
{
    showLoadingHUD(localized("Please wait while deleting post..."));
    QPointer<SocialWallViewController> self(this);
    post->deletePost([self, post](std::optional<ActionError> error) {
        runOnMainQueue([self, post, error] {
            if (!self)
                return;
            if (error) {
                // The post stays, on the service and in the list.
                self->showErrorHUD(error->text());
                return;
            }
            // The success message shows even if the post has meanwhile dropped out of the list.
            self->showSuccessHUD(localized("Post deleted successfully"));
            const int index = self->viewModel->indexOfPost(post->socialId());
            if (index < 0)
                return;
            auto &posts = self->viewModel->arrayOfScialWallData;
            // Removing a post shifts every following section, so the whole table is reloaded
            // rather than a single row.
            posts.erase(posts.begin() + index);
            self->m_dataSource.arrayOfSocialWallData = posts;
            self->m_tableView->reloadData();
        });
    });
}

void SocialWallViewController::reportPost(const SocialWallViewModelPtr &post)
{
    // Shown as written in every language.
    showLoadingHUD(QStringLiteral("Wait to send report on this post..."));
    QPointer<SocialWallViewController> self(this);
    post->reportPost([self](std::optional<ActionError> error) {
        runOnMainQueue([self, error] {
            if (!self)
                return;
            // A refusal shows the service's own text; any other failure shows the generic
            // localized message.
            if (!error)
                self->showSuccessHUD(localized("Report was sent successfully"));
            else
                self->showErrorHUD(error->isRefusal() ? error->text() : localized("Report not send"));
        });
    });
}

// Tapping an author's picture opens that author's social profile.
void SocialWallViewController::didTapProfileImage(qint64 userId) { navigate(ControllerType::socialProfile{userId}); }

void SocialWallViewController::didTapTryAgain()
{
    // The error illustration is taken down before the first page is asked for again.
    IllustrationManager::shared().hide(view());
    loadSocialWall();
}

} // namespace lumo
