#pragma once

#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The live-TV groups, one page per group.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class MainTVViewController : public ParentViewController {
public:
    explicit MainTVViewController(QObject *parent = nullptr)
        : ParentViewController(parent)
    {
        setObjectName(QStringLiteral("MainTVViewController"));
    }
};

} // namespace lumo
