#pragma once

#include "platform/ui/lists/ReusableCell.h"
#include "platform/ui/lists/TableView.h"
#include "shell/base/RouterProtocols.h"
#include "social/profile/ProfileImageDelegate.h"
#include "social/wall/SocialWallViewModel.h"

#include <QtCore/QPointer>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduButtonWithIcon;
class LumoDoruduImageView;
class LumoDoruduLabel;

/// What a post card asks of the screen that shows it; each call carries the card's post.
class SocialWallListViewDelegate {
public:
    virtual ~SocialWallListViewDelegate() = default;
    virtual void didTapLike(const SocialWallViewModelPtr &viewModel) = 0;
    virtual void didTapComment(const SocialWallViewModelPtr &viewModel) = 0;
    virtual void didTapPlayVideo(const SocialWallViewModelPtr &viewModel) = 0;
    virtual void didTapImage(const SocialWallViewModelPtr &viewModel) = 0;
    /// `sourceView` is the card's menu button, the anchor of the action menu.
    virtual void didTapMenu(const SocialWallViewModelPtr &viewModel, QWidget *sourceView) = 0;
};

/// One post as a card: the author's picture, name and the post's age, a menu button, the text,
/// the 350-high picture or video with its play button, and the likes and comments counters.
class SocialWallListCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit SocialWallListCell(QWidget *parent = nullptr);

    WeakDelegate<ProfileImageDelegate> profileImageDelegate;
    WeakDelegate<SocialWallListViewDelegate> delegate;

    const SocialWallViewModelPtr &didReceivedSocialWallViewModel() const { return m_viewModel; }
    /// Shows `viewModel`, rewriting every text, both pictures and what is shown; nothing when absent.
    void setDidReceivedSocialWallViewModel(SocialWallViewModelPtr viewModel);

    /// The card's height for `viewModel` in a table `width` wide.
    static int heightFor(const SocialWallViewModel &viewModel, int width);

    void handlePlayVideo();
    void handleComment();
    void handleLike();
    void handleTapImageView();
    void handleMenuButton();
    void handleTapProfileImage();

    LumoDoruduImageView *profileImageView() const { return m_profileImage; }
    LumoDoruduBoldLabel *userNameLabel() const { return m_userName; }
    LumoDoruduLabel *dateLabel() const { return m_date; }
    LumoDoruduLabel *bodyLabel() const { return m_body; }
    LumoDoruduImageView *imageViewBody() const { return m_media; }
    LumoDoruduButtonWithIcon *menuButton() const { return m_menu; }
    LumoDoruduButtonWithIcon *likeButton() const { return m_like; }
    LumoDoruduLabel *likeLabel() const { return m_likeLabel; }
    LumoDoruduButtonWithIcon *commentButton() const { return m_comment; }
    LumoDoruduLabel *commentLabel() const { return m_commentLabel; }
    LumoDoruduButtonWithIcon *playButton() const { return m_play; }
    /// The name of the like icon shown: "heart" or "fillHeart".
    QString likeImageName() const { return m_likeImageName; }

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutCard();
    void setLikeImage(const QString &name);

    SocialWallViewModelPtr m_viewModel;
    LumoDoruduImageView *m_profileImage;
    LumoDoruduBoldLabel *m_userName;
    LumoDoruduLabel *m_date;
    LumoDoruduLabel *m_body;
    LumoDoruduImageView *m_media;
    LumoDoruduButtonWithIcon *m_play;
    LumoDoruduButtonWithIcon *m_menu;
    LumoDoruduButtonWithIcon *m_like;
    LumoDoruduLabel *m_likeLabel;
    LumoDoruduButtonWithIcon *m_comment;
    LumoDoruduLabel *m_commentLabel;
    QString m_likeImageName;
};

/// The wall's table: one post per section, a thin gap above each card.
class SocialWallListDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    WeakDelegate<ProfileImageDelegate> profileImageDelegate;
    WeakDelegate<SocialWallListViewDelegate> delegate;
    /// The posts in wall order; the screen replaces the list and reloads the table.
    std::vector<SocialWallViewModelPtr> arrayOfSocialWallData;

    int numberOfSections(ui::TableView *) override { return int(arrayOfSocialWallData.size()); }
    int numberOfRows(ui::TableView *, int) override { return 1; }
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *, int) override;
    QWidget *viewForHeader(ui::TableView *, int) override;
};

} // namespace lumo
