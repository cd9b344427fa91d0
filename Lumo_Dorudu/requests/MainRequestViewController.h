#pragma once

#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The title-requests pager: public and own requests.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class MainRequestViewController : public ParentViewController {
public:
    explicit MainRequestViewController(QObject *parent = nullptr)
        : ParentViewController(parent)
    {
        setObjectName(QStringLiteral("MainRequestViewController"));
    }
};

} // namespace lumo
