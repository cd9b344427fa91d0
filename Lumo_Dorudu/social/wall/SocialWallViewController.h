#pragma once

#include "platform/ui/lists/TableView.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"
#include "social/profile/ProfileImageDelegate.h"
#include "social/wall/SocialWallListCell.h"
#include "social/wall/SocialWallViewModel.h"

#include <QtCore/QPointer>

#include <memory>
#include <optional>

namespace lumo {

/// The social wall: a composer box above the posts, page after page as the viewer scrolls.
/// From a post the viewer likes it, opens its comments, plays its video, views its photo, opens
/// the author's profile, and reports it or deletes an own post through its menu.
///
/// The live wall loads from the service. A wall opened from a profile is handed its posts in
/// `viewModel->arrayOfScialWallData` with `isLoadFromProfile` set before it is shown: it shows
/// just those, never loads, and has a close button that announces "updateProfileSocialWall".
class SocialWallViewController : public ParentViewController,
                                 public IllustrationProtocol,
                                 public ProfileImageDelegate,
                                 public SocialWallListViewDelegate {
    Q_OBJECT
public:
    explicit SocialWallViewController(QObject *parent = nullptr);
    ~SocialWallViewController() override;

    std::shared_ptr<SocialWallListViewModel> viewModel;
    bool isLoadFromProfile = false;

    ui::TableView *tableView() const { return m_tableView; }
    SocialWallListDataSource &dataSource() { return m_dataSource; }
    /// The composer box at the top; shown with the first posts.
    QWidget *containerPostActionView() const { return m_containerPostActionView; }

    void loadSocialWall();
    void loadMoreSocialWall();
    void handleSocialWallReply(std::optional<NetworkError> error, bool asAlert);
    void showSocialWall();
    /// A new post was published: the live wall starts again at page 1.
    void handleUpdateSocialWall();
    /// A comment was added to `post` elsewhere: the wall takes that instance in place of its post.
    void handleReceivedAddedComment(const SocialWallViewModelPtr &post);
    void handleClose();

    /// The composer box's button: the composer for a logged-in viewer, the login alert otherwise.
    void didTapAddPost();

    void didTapLike(const SocialWallViewModelPtr &viewModel) override;
    void didTapComment(const SocialWallViewModelPtr &viewModel) override;
    void didTapPlayVideo(const SocialWallViewModelPtr &viewModel) override;
    void didTapImage(const SocialWallViewModelPtr &viewModel) override;
    void didTapMenu(const SocialWallViewModelPtr &viewModel, QWidget *sourceView) override;
    void didTapProfileImage(qint64 userId) override;
    void didTapTryAgain() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void layoutScreen();
    void setComposerHidden(bool hidden);
    void confirmDelete(const SocialWallViewModelPtr &post);
    void deletePost(const SocialWallViewModelPtr &post);
    void reportPost(const SocialWallViewModelPtr &post);
    void observeAnnouncements();

    QPointer<ui::TableView> m_tableView;
    QPointer<QWidget> m_containerPostActionView;
    SocialWallListDataSource m_dataSource;
};

} // namespace lumo
