#pragma once

#include <vector>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The profile-settings rows in display order.
struct ProfileSettingsListViewModel {
    std::vector<QString> data;
};

/// The viewer's profile settings.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class ProfileSettingsViewController : public ParentViewController {
public:
    explicit ProfileSettingsViewController(ProfileSettingsListViewModel viewModel, QObject *parent = nullptr)
        : ParentViewController(parent), viewModel(std::move(viewModel))
    {
        setObjectName(QStringLiteral("ProfileSettingsViewController"));
    }

    ProfileSettingsListViewModel viewModel;
};

} // namespace lumo
