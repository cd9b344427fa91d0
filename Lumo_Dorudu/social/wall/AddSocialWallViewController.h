#pragma once

#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The post composer.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class AddSocialWallViewController : public ParentViewController {
public:
    explicit AddSocialWallViewController(QObject *parent = nullptr)
        : ParentViewController(parent)
    {
        setObjectName(QStringLiteral("AddSocialWallViewController"));
    }
};

} // namespace lumo
