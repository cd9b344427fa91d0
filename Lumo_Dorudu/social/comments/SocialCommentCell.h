#pragma once

#include "platform/ui/lists/ReusableCell.h"
#include "social/wall/SocialWallViewModel.h"

#include <optional>

namespace lumo {

class LumoDoruduImageView;
class LumoDoruduLabel;
class ProfileImageDelegate;

/// One comment of a post: the commenter's picture on the leading side and a bubble with the
/// name, the text and its age. A tap on the picture opens the commenter's profile.
class SocialCommentCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit SocialCommentCell(QWidget *parent = nullptr);

    ProfileImageDelegate *delegate = nullptr;
    LumoDoruduLabel *commentLabel = nullptr;
    LumoDoruduImageView *profileImageView = nullptr;
    LumoDoruduLabel *dateLabel = nullptr;
    LumoDoruduLabel *userNameLabel = nullptr;

    const std::optional<SocialWallViewModel::SocialWallCommentViewModel> &didReceivedComment() const
    {
        return m_comment;
    }
    void setDidReceivedComment(const std::optional<SocialWallViewModel::SocialWallCommentViewModel> &comment);

    /// The bubble's frame in the row.
    QRect bubbleRect() const;
    int heightForWidth(int width) const override;

public slots:
    void handleTapProfileImage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /// The bubble's logical frame (laid out left to right) for a row `width` wide.
    QRect bubbleFor(int width) const;

    std::optional<SocialWallViewModel::SocialWallCommentViewModel> m_comment;
};

} // namespace lumo
