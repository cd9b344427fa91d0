#pragma once

#include "shell/base/ParentViewController.h"

#include <optional>

namespace lumo {

/// The social profile's view model: whose profile and which page of posts.
struct SocialProfileViewModel {
    qint64 userId = 0;
    /// Set when the profile is someone else's.
    std::optional<qint64> otherUserId;
    int pageNumber = 1;
};

/// A social profile; as the profile tab, the viewer's own.
class ProfileViewController : public ParentViewController {
    Q_OBJECT

public:
    explicit ProfileViewController(SocialProfileViewModel socialProfileViewModel, QObject *parent = nullptr);

    const SocialProfileViewModel &socialProfileViewModel() const { return m_viewModel; }

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    SocialProfileViewModel m_viewModel;
};

} // namespace lumo
