#pragma once

#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The social wall (the general feed).
/// Least form: the screen exists with what its openers hand it; its content comes later.
class SocialWallViewController : public ParentViewController {
public:
    explicit SocialWallViewController(QObject *parent = nullptr)
        : ParentViewController(parent)
    {
        setObjectName(QStringLiteral("SocialWallViewController"));
    }

    /// False: the general wall, not a profile's posts.
    bool isLoadFromProfile = false;
};

} // namespace lumo
