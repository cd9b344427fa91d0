#pragma once

#include "platform/ui/lists/ReusableCell.h"
#include "requests/RequestViewModel.h"
#include "shell/base/RouterProtocols.h"
#include "social/profile/ProfileImageDelegate.h"

#include <optional>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduImageView;
class LumoDoruduLabel;

/// One entry of a reply thread: the author's picture with "Admin" or "User" under it, the name,
/// the text on a coloured bubble and its age.
class RequestReplayTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit RequestReplayTableViewCell(QWidget *parent = nullptr);

    WeakDelegate<ProfileImageDelegate> delegate;
    std::optional<ReplayViewModel> didReceivedReplayViewModel;
    /// Fills the views from the view model; without one nothing changes.
    void configure();
    void handleTapProfileImage();

    static int heightFor(const ReplayViewModel &viewModel, int width);

    LumoDoruduBoldLabel *adminTitleLabel() const { return m_admin; }
    LumoDoruduLabel *usernameLabel() const { return m_username; }
    LumoDoruduLabel *messageLabel() const { return m_message; }
    LumoDoruduBoldLabel *dateLabel() const { return m_date; }
    LumoDoruduImageView *userProfileImageView() const { return m_avatar; }

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutEntry();

    LumoDoruduImageView *m_avatar;
    LumoDoruduBoldLabel *m_admin;
    LumoDoruduLabel *m_username;
    LumoDoruduLabel *m_message;
    LumoDoruduBoldLabel *m_date;
};

} // namespace lumo
