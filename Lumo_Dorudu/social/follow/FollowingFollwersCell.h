#pragma once

#include "platform/ui/lists/TableView.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "shell/base/RouterProtocols.h"
#include "social/follow/MyFollowingsFollowers.h"

#include <QtCore/QPointer>

#include <optional>

namespace lumo {


/// What a row of a follow list asks of its screen.
class FollowingFollowersDelegate {
public:
    virtual ~FollowingFollowersDelegate() = default;
    /// The user with this id is to be shown.
    virtual void openProfile(qint64 userId) = 0;
    /// The follow button of the row holding `data` was tapped.
    virtual void didTapFollow(const MyFollowingsFollowers::MyFollowingData &data) = 0;
};

/// One relation of a follow list: the shown user's round picture and name. A tap on the picture
/// opens that user's profile.
class FollowingFollwersCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit FollowingFollwersCell(QWidget *parent = nullptr);

    std::optional<FollowingFollwersType> type;
    WeakDelegate<FollowingFollowersDelegate> delegate;
    /// Sets the row's relation and shows it (nothing without a type).
    void setDidReceivedData(const MyFollowingsFollowers::MyFollowingData &data);
    const std::optional<MyFollowingsFollowers::MyFollowingData> &didReceivedData() const { return m_data; }

    void handleTapGesture();
    void handleTapFollow();

    LumoDoruduImageView *profileImageView() const { return m_profileImageView; }
    LumoDoruduBoldLabel *userNameLabel() const { return m_userNameLabel; }
    LumoDoruduButton *followButton() const { return m_followButton; }

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void configure();
    void layoutParts();

    std::optional<MyFollowingsFollowers::MyFollowingData> m_data;
    QPointer<LumoDoruduImageView> m_profileImageView;
    QPointer<LumoDoruduBoldLabel> m_userNameLabel;
    QPointer<LumoDoruduButton> m_followButton;
};

} // namespace lumo
