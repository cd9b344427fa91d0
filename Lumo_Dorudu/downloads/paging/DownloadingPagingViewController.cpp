#include "downloads/paging/DownloadingPagingViewController.h"

#include "downloads/lists/DownloadViewController.h"
#include "downloads/lists/DownloadsStyle.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduView.h"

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
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, appColor(AppColor::background));
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);

    ui::PagerBarSettings &bar = barSettings();
    // The pager sizes the header to its bar; asking the screen's width here would load the
    // navigation controller's view from inside its own loading.
    bar.backgroundView = new LumoDoruduView(AppColor::primary, false, QRect(), style::kBarCornerRadius, 1);
    bar.height = style::kHeaderHeight;
    bar.cornerRadius = style::kBarCornerRadius;
    bar.contentInset = QMargins();
    bar.interButtonSpacing = 0;
    bar.intrinsicButtonWidths = true;
    bar.margins = QMargins(style::kHeaderSideInset, style::kHeaderTopBelowBar, style::kHeaderSideInset, 0);
    bar.showsIndicator = false;
    ui::PagerButtonSettings &button = buttonSettings();
    button.selectedTintColor = appColor(AppColor::orange);
    button.tintColor = Qt::white;
    button.backgroundColor = appColor(AppColor::primary);
    const bool arabic = Localization::shared().currentLanguageCode() == QLatin1String("ar");
    button.font = themeFont(QString::fromLatin1(arabic ? fonts::kArabic : fonts::kRegular), style::kBarFontSize);
    button.contentInset = QMargins(style::kBarButtonSideInset, 0, style::kBarButtonSideInset, 0);
    button.verticalAlignment = Qt::AlignVCenter;
    button.fixedWidth = style::kBarButtonWidth;
    button.fixedHeight = style::kBarButtonHeight;

    QList<ui::ViewController *> pages;
    for (int i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setTitle(barTitle(i));
        m_pages[i]->setListTop(style::kListSideInset, false);
        pages << m_pages[i];
    }
    setPages(pages);
    // The separators go in once the buttons have their final frames.
    QPointer<DownloadingPagingViewController> self(this);
    runOnMainQueueAfter(style::kSeparatorDelay, [self] {
        if (!self)
            return;
        for (int i = 0; i < self->m_pages.size(); ++i)
            if (QPushButton *b = self->button(i))
                addTrailingSeparator(b);
    }, this);
}

void DownloadingPagingViewController::viewWillAppear(bool animated)
{
    ui::TabbedPager::viewWillAppear(animated);
    if (ui::NavigationController *navigation = navigationController()) {
        setNavigationTitle(navigation, Localization::shared().text("Downloads"));
        // The header sits below the navigation bar, which covers the top of the view.
        const int top = navigation->navigationBar()->height() + style::kHeaderTopBelowBar;
        if (barSettings().margins.top() != top) {
            barSettings().margins.setTop(top);
            reloadBar();
        }
    }
}

void DownloadingPagingViewController::viewWillDisappear(bool animated)
{
    ui::TabbedPager::viewWillDisappear(animated);
    if (navigationController())
        navigationController()->setNavigationBarHidden(true);
}

} // namespace lumo
