#pragma once

#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The player preferences: subtitles, quality and family mode.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class PlayerSettingsViewController : public ParentViewController {
public:
    explicit PlayerSettingsViewController(QObject *parent = nullptr)
        : ParentViewController(parent)
    {
        setObjectName(QStringLiteral("PlayerSettingsViewController"));
    }
};

} // namespace lumo
