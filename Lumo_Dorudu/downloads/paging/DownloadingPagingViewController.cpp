#include "downloads/paging/DownloadingPagingViewController.h"

#include "shell/theme/AppColor.h"

#include <QtGui/QPalette>
#include <QtWidgets/QWidget>

namespace lumo {

DownloadingPagingViewController::DownloadingPagingViewController(QObject *parent)
    : ui::ViewController(parent)
{
    setObjectName(QStringLiteral("DownloadingPagingViewController"));
}

void DownloadingPagingViewController::viewDidLoad()
{
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, appColor(AppColor::background));
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
}

} // namespace lumo
