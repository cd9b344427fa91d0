#include "social/profile/ProfileViewController.h"

#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBarController.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/LottieManager.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "social/profile/ProfileInfoView.h"
#include "social/profile/ProfileStyle.h"
#include "social/profile/ProfileWall.h"

#include <QtWidgets/QWidget>

namespace lumo {

namespace st = profilestyle;

ProfileViewController::ProfileViewController(std::shared_ptr<SocialProfileViewModelType> socialProfileViewModel,
                                             QObject *parent)
    : ParentViewController(parent),
      m_viewModel(std::move(socialProfileViewModel)),
      m_profileInfoView(new ProfileInfoView),
      m_collectionView(makeCollectionView<SocialProfileCell>(QString::fromLatin1(cellid::SOCIAL_PROFILE_CELL_ID),
                                                             AppColor::clear, ui::ScrollDirection::Vertical, true))
{
    setObjectName(QStringLiteral("ProfileViewController"));
    m_collectionView->setObjectName(QStringLiteral("profileCollectionView"));
    ui::FlowLayout layout = m_collectionView->flowLayout();
    setPosterSpacing(layout, st::kGridSpacing);
    m_collectionView->setFlowLayout(layout);
}

ProfileViewController::ProfileViewController(qint64 userId, QObject *parent)
    : ProfileViewController(std::make_shared<SocialProfileViewModel>(userId), parent)
{
}

ProfileViewController::~ProfileViewController()
{
    releaseList(m_collectionView);
    if (m_profileInfoView && !m_profileInfoView->parent())
        delete m_profileInfoView.data();
}

void ProfileViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    // The views are set up on the next turn of the main queue; a reply that comes first waits.
    QPointer<ProfileViewController> self(this);
    runOnMainQueue([self] {
        if (self)
            self->setUpViews();
    });
    if (UserManager::shared().isLoggedIn())
        loadProfile();
    ui::LoadMoreFooter::attach(m_collectionView, [self] {
        if (self)
            self->loadNextPage();
    });
    IllustrationManager::shared().setDelegate(this);
    m_collectionView->setDataSource(&m_socialProfileDataSource);
    m_collectionView->setDelegate(&m_socialProfileDataSource);
    m_socialProfileDataSource.delegate = WeakDelegate<SocialProfileDelegate>::of(this);
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this,
            [this](const QString &name, const QVariantMap &) {
                if (name == QLatin1String(kUpdateProfileSocialWallNotification))
                    handleUpdateProfileSocialWall();
            });
    connect(m_profileInfoView->followMeButton(), &QAbstractButton::clicked, this,
            &ProfileViewController::handleFollowUser);
    connect(m_profileInfoView->messageButton(), &QAbstractButton::clicked, this,
            &ProfileViewController::handleMessage);
}

void ProfileViewController::setUpViews()
{
    QWidget *host = view();
    m_socialProfileView = new SocialProfileView(host);
    m_socialProfileView->delegate = WeakDelegate<SocialDelegate>::of(this);
    m_profileInfoView->setParent(host);
    m_collectionView->setParent(host);
    QPointer<ProfileViewController> self(this);
    auto headTop = [self] {
        ui::NavigationController *nav = self ? self->navigationController() : nullptr;
        const bool bar = nav && !nav->isNavigationBarHidden();
        return (bar ? nav->navigationBar()->height() : 0) + st::kHeadTop;
    };
    auto headFrame = [headTop](const QWidget *h) {
        return QRect(st::kSideInset, headTop(), qMax(0, h->width() - 2 * st::kSideInset),
                     int(h->height() * st::kHeadHeightShare));
    };
    anchor(m_profileInfoView, headFrame);
    anchor(m_socialProfileView, [headFrame](const QWidget *h) {
        const QRect head = headFrame(h);
        return QRect(head.left(), head.bottom() + 1 + st::kCountersGap, head.width(), st::kCountersHeight);
    });
    anchor(m_collectionView, [headFrame](const QWidget *h) {
        const QRect head = headFrame(h);
        const int top = head.bottom() + 1 + st::kCountersGap + st::kCountersHeight + st::kGridGap;
        return QRect(head.left(), top, head.width(), qMax(0, h->height() - st::kGridBottom - top));
    });
    m_viewsReady = true;
    if (m_pendingReply) {
        const auto [error, asAlert] = *m_pendingReply;
        m_pendingReply.reset();
        handleProfileReply(error, asAlert);
    }
}

void ProfileViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    if (!UserManager::shared().isLoggedIn())
        showLoginViewIfNeeded();
    else if (!m_loadStarted) // signed in from this screen's prompt meanwhile
        loadProfile();
    updateTitle();
}

void ProfileViewController::viewWillDisappear(bool animated)
{
    ParentViewController::viewWillDisappear(animated);
    removeLoginPrompt();
}

void ProfileViewController::removeLoginPrompt()
{
    // The prompt sits over the whole window; it must not stay over the next screen or tab.
    for (QWidget *w : {static_cast<QWidget *>(mainStackView), static_cast<QWidget *>(loginButton),
                       static_cast<QWidget *>(loginTextLabel)}) {
        if (w && w->parentWidget()) {
            w->hide();
            w->setParent(nullptr);
        }
    }
}

void ProfileViewController::updateTitle()
{
    ui::NavigationController *nav = navigationController();
    if (!nav || nav->topViewController() != this)
        return;
    const std::optional<Profile> &profile = m_viewModel->socialProfile();
    setNavigationTitle(nav, profile ? profile->nicename.value_or(QString()) : QString());
}

void ProfileViewController::loadProfile()
{
    m_loadStarted = true;
    LottieManager::shared().show(view());
    if (UserManager::shared().isLoggedIn())
        fetchProfile(false);
}

void ProfileViewController::fetchProfile(bool isLoadMore)
{
    QPointer<ProfileViewController> self(this);
    m_viewModel->fetchSocialProfile([self, isLoadMore](std::optional<NetworkError> error) {
        runOnMainQueue([self, error, isLoadMore] {
            if (self)
                self->handleProfileReply(error, isLoadMore);
        });
    });
}

void ProfileViewController::loadNextPage()
{
    m_awaitsNextPage = true;
    m_viewModel->setPageNumber(m_viewModel->pageNumber() + 1);
    fetchProfile(true);
}

void ProfileViewController::handleProfileReply(std::optional<NetworkError> error, bool asAlert)
{
    if (!m_viewsReady) {
        m_pendingReply.emplace(error, asAlert);
        return;
    }
    if (ui::TabBarController *tabs = tabBarController())
        ui::setUserInteractionEnabled(tabs->view(), true);
    LottieManager::shared().hide();
    ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_collectionView);
    if (footer && footer->isLoading())
        footer->endLoading();
    if (!error) {
        // A further page without posts is asked for again next time rather than passed over:
        // the posts that reach it later would otherwise never be asked for. One whose posts were
        // all listed already (the pages moved on under a new post) is passed: asked again, it
        // would bring the same ones for ever.
        if (asAlert && m_awaitsNextPage && m_viewModel->pageNumber() > 1 && !m_viewModel->lastPageHadPosts())
            m_viewModel->setPageNumber(m_viewModel->pageNumber() - 1);
        m_awaitsNextPage = false;
        if (footer)
            footer->pageArrived();
        showProfile();
        return;
    }
    m_awaitsNextPage = false;
    // A further page that failed is asked for again at the next scroll to the end, not skipped.
    if (asAlert && m_viewModel->pageNumber() > 1)
        m_viewModel->setPageNumber(m_viewModel->pageNumber() - 1);
    if (!asAlert)
        IllustrationManager::shared().setDelegate(this);
    showError(*error, asAlert);
}

void ProfileViewController::showProfile()
{
    m_profileInfoView->didReceivedSocialProfileVM = m_viewModel;
    m_profileInfoView->configure();
    m_socialProfileView->socialProfileViewModelType = m_viewModel;
    m_socialProfileView->configure();
    m_socialProfileDataSource.socialProfileViewModel = m_viewModel;
    m_profileInfoView->show();
    m_socialProfileView->show();
    m_collectionView->show();
    m_collectionView->reloadData();
    updateTitle();
}

void ProfileViewController::didTapTryAgain()
{
    IllustrationManager::shared().hide(view());
    loadProfile();
}

void ProfileViewController::handleUpdateProfileSocialWall()
{
    // A logged-out screen stays behind its login prompt.
    if (!UserManager::shared().isLoggedIn())
        return;
    m_awaitsNextPage = false;
    m_viewModel->resetPosts();
    if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_collectionView))
        footer->awaitFirstPage();
    m_collectionView->reloadData();
    if (m_socialProfileView)
        m_socialProfileView->configure();
    fetchProfile(true);
}

void ProfileViewController::handleFollowUser()
{
    if (m_viewModel->isFollowInFlight())
        return;
    const FollowingAction action = m_viewModel->nextFollowAction();
    LumoDoruduButton *button = m_profileInfoView->followMeButton();
    button->setEnabled(false); // sent: further taps wait for the reply
    QPointer<ProfileViewController> self(this);
    m_viewModel->followUser(action, [self, action](std::optional<ActionError> error) {
        if (!self)
            return;
        LumoDoruduButton *button = self->m_profileInfoView->followMeButton();
        button->setEnabled(true);
        if (error) {
            // The button and the Followers count stay as they were.
            const Localization &l10n = Localization::shared();
            self->showAlert(l10n.text("Error"), error->text(), l10n.text("OK"), std::nullopt, {});
            return;
        }
        self->m_profileInfoView->setFollowTitle(action == FollowingAction::follow ? QStringLiteral("UnFollow me")
                                                                                   : QStringLiteral("Follow me"));
        if (self->m_socialProfileView)
            self->m_socialProfileView->configure();
    });
}

void ProfileViewController::handleMessage()
{
    if (m_viewModel->isOwnProfile()) {
        navigate(ControllerType::socialMessage{});
        return;
    }
    const std::optional<Profile> &profile = m_viewModel->socialProfile();
    navigate(ControllerType::userMessageViewController{m_viewModel->userId(),
                                                       profile ? profile->nicename.value_or(QString()) : QString()});
}

void ProfileViewController::openFollowList(FollowingFollwersType type)
{
    // Before the first page, or without the relations in it, the list is empty.
    using Relations = std::vector<MyFollowingsFollowers::MyFollowingData>;
    const std::optional<Profile> &profile = m_viewModel->socialProfile();
    const std::optional<Relations> *relations = nullptr;
    if (profile)
        relations = type == FollowingFollwersType::followers ? &profile->followers : &profile->following;
    navigate(ControllerType::followingsFollowers{type, relations ? relations->value_or(Relations{}) : Relations{}});
}

void ProfileViewController::didTapFollowers() { openFollowList(FollowingFollwersType::followers); }

void ProfileViewController::didTapFollowings() { openFollowList(FollowingFollwersType::following); }

void ProfileViewController::didTapPost()
{
    std::vector<SocialWall::SocialWallData> posts;
    posts.reserve(m_viewModel->arrayOfPosts().size());
    for (const Profile::Data &post : m_viewModel->arrayOfPosts())
        posts.push_back(post.toWallPost());
    openProfileWall(this, std::move(posts));
}

} // namespace lumo
