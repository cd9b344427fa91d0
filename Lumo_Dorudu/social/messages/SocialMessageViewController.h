#pragma once

#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The viewer's conversations.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class SocialMessageViewController : public ParentViewController {
public:
    explicit SocialMessageViewController(QObject *parent = nullptr)
        : ParentViewController(parent)
    {
        setObjectName(QStringLiteral("SocialMessageViewController"));
    }
};

} // namespace lumo
