#include "browse/personal/PersonalPage.h"

#include "browse/grid/GridStyle.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/PagerHeader.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/push/NotificationCenter.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/CompositeViews.h"

#include <QtCore/QEvent>

namespace lumo {
namespace gs = grid_style;

PersonalPage::PersonalPage(std::unique_ptr<PersonalListViewModelType> viewModel, bool leavesBeforeDetails, QObject *parent)
    : PagedGridScreen(QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID), parent),
      m_viewModel(std::move(viewModel)), m_leavesBeforeDetails(leavesBeforeDetails)
{
    setTitle(Localization::shared().text(m_viewModel->mediaType() == MediaType::movies ? "Movies" : "Series"));
}

void PersonalPage::viewDidLoad()
{
    PagedGridScreen::viewDidLoad();
    view()->installEventFilter(this);
    // The pager's bar sits above the page, so the grid starts right under it.
    const int side = byIdiom(gs::kPersonalGridSidePhone, gs::kPersonalGridSideTablet);
    posterGrid()->place(view(), [side](const QWidget *host) {
        return QRect(side, gs::kPersonalGridBottom, qMax(0, host->width() - 2 * side),
                     qMax(0, host->height() - 2 * gs::kPersonalGridBottom));
    });
    loadFirstPageThroughGate();
    QPointer<PersonalPage> self(this);
    posterGrid()->addLoadMore([self] {
        if (self)
            self->fetchList(true, true);
    });
}

bool PersonalPage::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::ChildAdded) {
        auto *child = static_cast<QChildEvent *>(event)->child();
        if (child && child->objectName() == QLatin1String("illustrationTryAgainButton"))
            emit emptyStateShown();
    }
    return PagedGridScreen::eventFilter(watched, event);
}

void PersonalPage::fetchList(bool showsErrorAsAlert, bool isPaging)
{
    m_viewModel->fetch(isPaging, onMainQueue([this, showsErrorAsAlert](std::optional<NetworkError> error) {
        if (!error) {
            NotificationCenter::defaultCenter().post(QString::fromLatin1(ENABLE_VIEW_TO_INTERACTION));
            reloadList();
            return;
        }
        finishLoad(error, showsErrorAsAlert, m_viewModel.get(), m_viewModel->isLastPageReached());
    }));
}

void PersonalPage::reloadList()
{
    if (ui::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false);
    finishLoad(std::nullopt, false, m_viewModel.get(), m_viewModel->isLastPageReached());
}

void PersonalPage::showMovieDetails(qint64 movieId)
{
    sendTitleToOpener(delegate, movieId, m_leavesBeforeDetails);
}

void PersonalPage::updateFavorite(qint64 movieId, bool isFavorite)
{
    m_viewModel->updateFavoriteFlag(movieId, isFavorite);
    posterGrid()->reload(m_viewModel.get(), m_viewModel->isLastPageReached());
}

PersonalPager::PersonalPager(const char *titleKey, QObject *parent)
    : ui::TabbedPager(parent), m_titleKey(titleKey)
{
}

void PersonalPager::setPagesFor(const QList<PersonalPage *> &pages,
                                const WeakDelegate<ReceivedEventFromMovieDetailsProtocol> &opener)
{
    QList<ui::ViewController *> all;
    for (PersonalPage *page : pages) {
        page->delegate = opener;
        connect(page, &PersonalPage::emptyStateShown, this, &PersonalPager::handleViewInteraction);
        all << page;
    }
    setPages(all);
}

void PersonalPager::viewDidLoad()
{
    ui::TabbedPager::viewDidLoad();
    setupHeaderTabmanButtons();
    setupViewInteraction();
}

void PersonalPager::setupHeaderTabmanButtons()
{
    m_header = new HeaderPagerButtons(QRect());
    m_header->setObjectName(QStringLiteral("headerTabmanButtons"));
    PagerHeaderStyle header;
    header.background = m_header;
    // Inset from the sides, under the navigation bar; the buttons sit in the middle of it.
    header.margins = QMargins(gs::kPersonalHeaderSide, ui::NavigationBar::kHeight + gs::kPersonalHeaderTop, gs::kPersonalHeaderSide, 0);
    header.height = gs::kPersonalHeaderHeight;
    header.cornerRadius = gs::kPersonalBarRadius;
    header.buttonGap = (gs::kPersonalHeaderHeight - gs::kPersonalButtonHeight) / 2;
    header.buttonWidth = gs::kPersonalButtonWidth;
    header.buttonHeight = gs::kPersonalButtonHeight;
    header.buttonInset = gs::kPersonalButtonInset;
    header.font = themeFont(fontNameFor(QString::fromLatin1(fonts::kBold)), scaledFontSize(gs::kPersonalButtonFontSize));
    setupPagerHeader(this, header);
    addPagerSeparatorsAfter(this, gs::kSeparatorDelay);
}

void PersonalPager::setupViewInteraction()
{
    buttonBar()->hide();
    ui::setUserInteractionEnabled(view(), false);
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this, [this](const QString &name) {
        if (name == QLatin1String(ENABLE_VIEW_TO_INTERACTION))
            handleViewInteraction();
    });
}

void PersonalPager::handleViewInteraction()
{
    buttonBar()->show();
    ui::setUserInteractionEnabled(view(), true);
    settleNavigationBar(this);
}

void PersonalPager::viewWillAppear(bool animated)
{
    ui::TabbedPager::viewWillAppear(animated);
    if (ui::NavigationController *nav = navigationController()) {
        setNavigationTitle(nav, Localization::shared().text(m_titleKey));
        hideNavigationBarUntilSettled(this);
    }
}

} // namespace lumo
