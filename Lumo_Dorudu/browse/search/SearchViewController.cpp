#include "browse/search/SearchViewController.h"

#include "browse/grid/GridStyle.h"
#include "core/user/UserManager.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/DropDown.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduTextField.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace lumo {
namespace gs = grid_style;

SearchViewController::SearchViewController(std::unique_ptr<SearchListViewModelType> viewModel, QObject *parent)
    : PagedGridScreen(QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID), parent), m_viewModel(std::move(viewModel))
{
    setObjectName(QStringLiteral("SearchViewController"));
    searchCollectionViewController()->setObjectName(QStringLiteral("searchCollectionViewController"));
    // The placeholder is the service's own word, not a translated text.
    m_searchBarTextField = new LumoDoruduTextField(QStringLiteral("SEARCH"), AppColor::orange, AppColor::primary,
                                                   QStringLiteral("search"), ReturnKeyType::search,
                                                   gs::kSearchFieldRadius, gs::kSearchFieldIconWidth);
    m_searchBarTextField->setObjectName(QStringLiteral("searchBarTextField"));
    makeDropDownMenu();
}

SearchViewController::~SearchViewController()
{
    // The field lives in the navigation bar, which outlives the screen.
    delete m_searchBarTextField.data();
}

void SearchViewController::makeDropDownMenu()
{
    m_dropDownMenu = new ui::DropDown(this);
    m_dropDownMenu->setWidth(gs::kSuggestionWidth);
    m_dropDownMenu->setRowHeight(gs::kSuggestionRowHeight);
    m_dropDownMenu->setDirection(ui::DropDown::Direction::Bottom);
    // The look of every drop-down made from now on, the report form's among them.
    ui::DropDownAppearance &look = ui::DropDown::appearance();
    look.textColor = appColor(AppColor::white);
    look.backgroundColor = appColor(AppColor::primary);
    look.cornerRadius = gs::kSuggestionRadius;
    m_dropDownMenu->ownAppearance() = look;
}

void SearchViewController::viewDidLoad()
{
    PagedGridScreen::viewDidLoad();
    QPointer<SearchViewController> self(this);
    // After the current pass, once the navigation bar has its size.
    runOnBackgroundQueue([self] {
        runOnMainQueue([self] {
            if (!self)
                return;
            self->addSearchBarToNavigationBar();
            self->setupCollectionViewLayout();
        });
    });
    IllustrationManager::shared().setDelegate(this);
    view()->installEventFilter(this);
    connect(m_searchBarTextField, &QLineEdit::returnPressed, this, &SearchViewController::handleReturnKey);
    loadFirstPageThroughGate();
    setupDropDownMenu();
    posterGrid()->addLoadMore([self] {
        if (self)
            self->loadMoreResults();
    });
}

void SearchViewController::setupDropDownMenu()
{
    if (!UserManager::shared().isShowTV())
        return;
    m_dropDownMenu->setAnchorView(m_searchBarTextField);
    m_dropDownMenu->setBottomOffset(QPoint(0, gs::kSuggestionOffset));
    connect(m_searchBarTextField, &QLineEdit::textEdited, this, &SearchViewController::handleTextField);
    QPointer<SearchViewController> self(this);
    m_dropDownMenu->setSelectionAction([self](int index, const QString &item) {
        if (self)
            self->didSelectSuggestion(index, item);
    });
}

void SearchViewController::addSearchBarToNavigationBar()
{
    ui::NavigationController *nav = navigationController();
    if (!nav)
        return;
    ui::NavigationBar *bar = nav->navigationBar();
    m_searchBarTextField->setParent(bar);
    anchor(m_searchBarTextField, [](const QWidget *host) {
        const QSize size(int(host->width() / gs::kSearchFieldWidthDivisor),
                         byIdiom(gs::kSearchFieldHeightPhone, gs::kSearchFieldHeightTablet));
        return centeredIn(host, size);
    });
    m_searchBarTextField->show();
    m_searchBarTextField->raise();
}

void SearchViewController::setupCollectionViewLayout()
{
    const int fieldBottom = (ui::NavigationBar::kHeight + byIdiom(gs::kSearchFieldHeightPhone, gs::kSearchFieldHeightTablet)) / 2;
    posterGrid()->place(view(), [fieldBottom](const QWidget *host) {
        const int top = fieldBottom + gs::kSearchGridTop;
        return QRect(gs::kSearchGridSide, top, qMax(0, host->width() - 2 * gs::kSearchGridSide), qMax(0, host->height() - top));
    });
}

void SearchViewController::viewWillAppear(bool animated)
{
    PagedGridScreen::viewWillAppear(animated);
    QPointer<SearchViewController> self(this);
    runOnBackgroundQueue([self] {
        runOnMainQueue([self] {
            if (!self)
                return;
            if (ui::NavigationController *nav = self->navigationController()) {
                setNavigationTitle(nav, QString());
                hideNavigationBarUntilSettled(self);
            }
        });
    });
}

void SearchViewController::viewWillDisappear(bool animated)
{
    PagedGridScreen::viewWillDisappear(animated);
    m_dropDownMenu->hide();
    QPointer<LumoDoruduTextField> field = m_searchBarTextField;
    runOnBackgroundQueue([field] {
        runOnMainQueue([field] {
            if (field) {
                field->hide();
                field->setParent(nullptr);
            }
        });
    });
}

bool SearchViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A touch on the screen itself puts the keyboard away.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::MouseButtonPress)
        dismissKeyboard(m_searchBarTextField);
    return PagedGridScreen::eventFilter(watched, event);
}

void SearchViewController::fetchSearchResults(bool showsErrorAsAlert, bool isPaging)
{
    m_viewModel->fetchSearchResults(isPaging, onMainQueue([this, showsErrorAsAlert](std::optional<NetworkError> error) {
        finishLoad(error, showsErrorAsAlert, m_viewModel.get(), m_viewModel->isLastPageReached());
        // Failed too: the field and Back stay within reach of the error.
        settleNavigationBar(this);
    }));
}

void SearchViewController::reloadSearchResults()
{
    settleNavigationBar(this);
    posterGrid()->reload(m_viewModel.get(), m_viewModel->isLastPageReached());
}

void SearchViewController::loadMoreResults()
{
    fetchSearchResults(true, true);
}

void SearchViewController::handleTextField()
{
    m_dropDownMenu->setDataSource(m_viewModel->suggestions(m_searchBarTextField->text()));
    m_dropDownMenu->show();
}

void SearchViewController::searchFor(const std::optional<QString> &keyword)
{
    m_viewModel->startSearch(keyword);
    reloadSearchResults();
    posterGrid()->awaitFirstPage();
    fetchSearchResults(true);
}

void SearchViewController::didSelectSuggestion(int, const QString &item)
{
    searchFor(item);
    m_searchBarTextField->setText(item);
}

void SearchViewController::handleReturnKey()
{
    const QString text = m_searchBarTextField->text();
    searchFor(text.isNull() ? std::nullopt : std::optional<QString>(text));
    m_dropDownMenu->hide();
    dismissKeyboard(m_searchBarTextField);
}

void SearchViewController::showMovieDetails(qint64 movieId)
{
    sendTitleToOpener(delegate, movieId, true);
}

void SearchViewController::updateFavorite(qint64 movieId, bool isFavorite)
{
    m_viewModel->updateFavoriteFlag(movieId, isFavorite);
    reloadSearchResults();
}

} // namespace lumo
