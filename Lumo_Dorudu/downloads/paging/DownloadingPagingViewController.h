#pragma once

#include "platform/ui/core/ViewController.h"

namespace lumo {

/// The downloads tab: the downloading and downloaded pages.
class DownloadingPagingViewController : public ui::ViewController {
    Q_OBJECT

public:
    explicit DownloadingPagingViewController(QObject *parent = nullptr);

protected:
    void viewDidLoad() override;
};

} // namespace lumo
