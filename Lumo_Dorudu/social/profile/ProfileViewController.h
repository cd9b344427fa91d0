#pragma once

#include "platform/ui/lists/CollectionView.h"
#include "shell/base/ParentViewController.h"
#include "social/profile/ProfileInfoView.h"
#include "shell/helpers/IllustrationManager.h"
#include "social/profile/SocialProfileCell.h"
#include "social/profile/SocialProfileView.h"
#include "social/profile/SocialProfileViewModel.h"

#include <QtCore/QPointer>

#include <memory>

namespace lumo {


/// A user's social profile: the head with picture, name, follow and message buttons, the counters
/// row and a grid of the user's posts that grows page by page. The viewer's own profile (the
/// stored user id) hides the follow button and its message button opens the conversations; as
/// the profile tab it is the viewer's own. A logged-out viewer gets the login prompt instead.
class ProfileViewController : public ParentViewController,
                              public IllustrationProtocol,
                              public SocialDelegate,
                              public SocialProfileDelegate {
    Q_OBJECT

public:
    explicit ProfileViewController(std::shared_ptr<SocialProfileViewModelType> socialProfileViewModel,
                                   QObject *parent = nullptr);
    /// The usual opener: the profile of `userId`, from page 1.
    explicit ProfileViewController(qint64 userId, QObject *parent = nullptr);
    ~ProfileViewController() override;

    SocialProfileViewModelType &socialProfileViewModel() const { return *m_viewModel; }
    ProfileInfoView *profileInfoView() const { return m_profileInfoView; }
    SocialProfileView *socialProfileView() const { return m_socialProfileView; }
    ui::CollectionView *collectionView() const { return m_collectionView; }

    /// The first load: the loading overlay, then page pageNumber().
    void loadProfile();
    /// Asks for page pageNumber(); a failed further page is asked for again next time.
    void fetchProfile(bool isLoadMore);
    void handleProfileReply(std::optional<NetworkError> error, bool asAlert);
    /// Shows the head, counters and grid from the view model.
    void showProfile();

    void handleFollowUser();
    void handleMessage();
    /// A wall opened from this profile or a follow list closed: the posts start over from page 1.
    void handleUpdateProfileSocialWall();

    void didTapTryAgain() override;
    void didTapFollowers() override;
    void didTapFollowings() override;
    void didTapPost() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setUpViews();
    void openFollowList(FollowingFollwersType type);
    void loadNextPage();
    void updateTitle();
    void removeLoginPrompt();

    std::shared_ptr<SocialProfileViewModelType> m_viewModel;
    QPointer<ProfileInfoView> m_profileInfoView;
    QPointer<SocialProfileView> m_socialProfileView;
    QPointer<ui::CollectionView> m_collectionView;
    SocialProfileDataSource m_socialProfileDataSource;
    /// The reply that arrived before the views were set up waits for them.
    bool m_viewsReady = false;
    bool m_loadStarted = false;
    /// A further page has been asked for and has not answered yet.
    bool m_awaitsNextPage = false;
    std::optional<std::pair<std::optional<NetworkError>, bool>> m_pendingReply;
};

/// The name of the announcement after which every loaded profile reloads its posts from page 1.
inline constexpr const char *kUpdateProfileSocialWallNotification = "updateProfileSocialWall";

} // namespace lumo
