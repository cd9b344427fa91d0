#pragma once

#include "platform/ui/lists/ReusableCell.h"
#include "requests/RequestViewModel.h"
#include "shell/base/RouterProtocols.h"
#include "social/profile/ProfileImageDelegate.h"

#include <optional>

namespace lumo {

class LumoDoruduImageView;
class LumoDoruduLabel;

/// One request in a list: the requester's picture, name and the request's age above its text.
/// A tap on the picture opens the requester's profile through the delegate.
class RequestTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit RequestTableViewCell(QWidget *parent = nullptr);

    WeakDelegate<ProfileImageDelegate> delegate;
    const std::optional<RequestViewModel> &requestViewModel() const { return m_viewModel; }
    /// Fills the row; nothing empties it.
    void setRequestViewModel(std::optional<RequestViewModel> viewModel);
    void handleTapProfileImage();

    /// The row's height for `viewModel` in a table `width` wide.
    static int heightFor(const RequestViewModel &viewModel, int width);

    LumoDoruduLabel *usernameLabel() const { return m_username; }
    LumoDoruduLabel *dateLabel() const { return m_date; }
    LumoDoruduLabel *bodyLabel() const { return m_body; }
    LumoDoruduImageView *profileImageView() const { return m_avatar; }

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutRow();

    std::optional<RequestViewModel> m_viewModel;
    LumoDoruduLabel *m_username;
    LumoDoruduLabel *m_date;
    LumoDoruduLabel *m_body;
    LumoDoruduImageView *m_avatar;
};

} // namespace lumo
