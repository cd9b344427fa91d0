#include "details/SeriesPagingViewController.h"

#include "details/DetailsStyle.h"
#include "details/seasons/SeasonViewController.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/TabbedPager.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/AppColor.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>
#include <QtGui/QPalette>
#include <QtWidgets/QPushButton>

namespace lumo {
namespace st = details_style;

SeriesPagingViewController::SeriesPagingViewController(MovieViewModel viewModel, QObject *parent)
    : ParentViewController(parent), movieViewModel(std::move(viewModel))
{
    setObjectName(QStringLiteral("SeriesPagingViewController"));
    m_pager = new ui::TabbedPager(this);
    m_pager->setObjectName(QStringLiteral("seasonsPager"));
    QList<ui::ViewController *> pages;
    const qsizetype count = movieViewModel.movie ? qsizetype(movieViewModel.movie->seasonList().size()) : 0;
    for (qsizetype i = 0; i < count; ++i) {
        auto *page = new SeasonViewController(*movieViewModel.fullSeasonViewModel(i));
        page->setTitle(tabTitle(i));
        pages << page;
        m_pages << page;
    }
    m_pager->setPages(pages);
}

QString SeriesPagingViewController::tabTitle(qsizetype index) const
{
    const std::optional<SeasonViewModel> season = movieViewModel.seasonViewModel(index);
    return (season ? season->seasonTitle() : QString()) + QStringLiteral("\nSeason");
}

QString SeriesPagingViewController::capitalisedTitle(const QString &title)
{
    QString out = title.toLower();
    bool startOfWord = true;
    for (QChar &c : out) {
        if (startOfWord && c.isLetter())
            c = c.toUpper();
        startOfWord = c.isSpace();
    }
    return out;
}

void SeriesPagingViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, appColor(AppColor::background));
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);

    ui::PagerBarSettings &bar = m_pager->barSettings();
    bar.backgroundColor = appColor(AppColor::primaryLighter);
    bar.height = st::kSeasonBarHeight;
    bar.cornerRadius = 10;
    bar.intrinsicButtonWidths = true;
    bar.interButtonSpacing = 0;
    bar.showsIndicator = false;
    ui::PagerButtonSettings &button = m_pager->buttonSettings();
    button.selectedTintColor = appColor(AppColor::orange);
    button.tintColor = Qt::white;
    button.backgroundColor = appColor(AppColor::primary);
    button.font = QFont(QStringLiteral("Arial"), 16);
    button.contentInset = QMargins(5, 0, 5, 0);
    button.fixedWidth = st::kSeasonTabSize;
    button.fixedHeight = st::kSeasonTabSize;
    // A tab is square unless its season title needs more room.
    const QFontMetrics metrics(button.font);
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        ui::PagerButtonSettings own = button;
        int widest = 0;
        for (const QString &line : tabTitle(i).split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        own.fixedWidth = std::max(st::kSeasonTabSize, widest + own.contentInset.left() + own.contentInset.right() + 8);
        m_pager->setButtonSettings(int(i), own);
    }
    m_pager->reloadBar();

    addChildViewController(m_pager);
    m_pager->view()->setParent(view());
    m_pager->view()->show();
    view()->installEventFilter(this);
    // The separators go in once the buttons have their final frames.
    QPointer<ui::TabbedPager> pager = m_pager;
    runOnMainQueueAfter(st::kSeasonSeparatorDelay, [pager] {
        if (!pager)
            return;
        for (int i = 0; i < pager->pages().size(); ++i)
            if (QPushButton *tab = pager->button(i))
                addTrailingSeparator(tab);
    }, this);
}

bool SeriesPagingViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        const int top = navigationController() ? ui::NavigationBar::kHeight : 0;
        const int side = st::kPageSidePhone;
        m_pager->view()->setGeometry(side, top, std::max(0, view()->width() - 2 * side), std::max(0, view()->height() - top));
    }
    return ParentViewController::eventFilter(watched, event);
}

void SeriesPagingViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    if (ui::NavigationController *nav = navigationController())
        setNavigationTitle(nav, capitalisedTitle(movieViewModel.movie ? movieViewModel.movie->name() : QString()));
}

void SeriesPagingViewController::viewWillDisappear(bool animated)
{
    ParentViewController::viewWillDisappear(animated);
    if (ui::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
}

} // namespace lumo
