#include "downloads/paging/DownloadingPagingViewController.h"

#include "downloads/lists/DownloadViewController.h"
#include "downloads/lists/DownloadsStyle.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/PagerHeader.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/CompositeViews.h"

#include <QtCore/QPointer>
#include <QtGui/QPalette>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

namespace lumo {

namespace style = downloadsstyle;

DownloadingPagingViewController::DownloadingPagingViewController(QObject *parent) : ui::TabbedPager(parent)
{
    setObjectName(QStringLiteral("DownloadingPagingViewController"));
    m_pages = {new DownloadViewController(DownloadType::movies), new DownloadViewController(DownloadType::series),
               new DownloadViewController(DownloadType::downloaded)};
}

QString DownloadingPagingViewController::barTitle(int index)
{
    switch (index) {
    case 0:
        return Localization::shared().text("Movies");
    case 1:
        return Localization::shared().text("Series");
    default:
        return Localization::shared().text("Downloaded");
    }
}

void DownloadingPagingViewController::viewDidLoad()
{
    ui::TabbedPager::viewDidLoad();
    PagerHeaderStyle header;
    // The pager sizes the header to its bar; asking the screen's width here would load the
    // navigation controller's view from inside its own loading.
    auto *strip = new HeaderPagerButtons(QRect());
    strip->setObjectName(QStringLiteral("headerTabmanButtons"));
    header.background = strip;
    header.margins = QMargins(style::kHeaderSideInset, style::kHeaderTopBelowBar, style::kHeaderSideInset, 0);
    header.height = style::kHeaderHeight;
    header.cornerRadius = style::kBarCornerRadius;
    header.buttonWidth = style::kBarButtonWidth;
    header.buttonHeight = style::kBarButtonHeight;
    header.buttonInset = style::kBarButtonSideInset;
    header.font = themeFont(fontNameFor(QString::fromLatin1(fonts::kRegular)), style::kBarFontSize);
    setupPagerHeader(this, header);

    QList<ui::ViewController *> pages;
    for (int i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setTitle(barTitle(i));
        m_pages[i]->setListTop(style::kListSideInset, false);
        pages << m_pages[i];
    }
    setPages(pages);
    addPagerSeparatorsAfter(this, style::kSeparatorDelay);
}

void DownloadingPagingViewController::viewWillAppear(bool animated)
{
    ui::TabbedPager::viewWillAppear(animated);
    if (ui::NavigationController *navigation = navigationController()) {
        setNavigationTitle(navigation, Localization::shared().text("Downloads"));
        placePagerHeaderBelowNavigationBar(this, style::kHeaderTopBelowBar);
    }
}

void DownloadingPagingViewController::viewWillDisappear(bool animated)
{
    ui::TabbedPager::viewWillDisappear(animated);
    if (navigationController())
        navigationController()->setNavigationBarHidden(true);
}

} // namespace lumo
