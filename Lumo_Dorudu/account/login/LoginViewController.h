#pragma once

#include "shell/base/ParentViewController.h"

namespace lumo {

/// The login screen, presented modally inside its own navigation controller.
class LoginViewController : public ParentViewController {
    Q_OBJECT

public:
    explicit LoginViewController(QObject *parent = nullptr);

protected:
    void viewDidLoad() override;
};

} // namespace lumo
