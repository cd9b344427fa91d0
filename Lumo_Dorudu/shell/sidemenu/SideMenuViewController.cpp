/*
 * Builds the side menu screen: a list of entry rows under a header with the viewer's picture and
 * nickname, and a login or logout row pinned below the list. SideMenuViewController owns the view
 * model and a SideMenuDataSource, and viewDidLoad hands the data source the view model and the
 * screen itself before the list loads. Each entry is a section of one row. A tapped row reports
 * its SideMenuCase through SideMenuDelegate to the data source, which checks login where needed,
 * then navigates, pushes or presents, and may close the menu. The bottom row reports to the screen
 * through ActionAccountProtocol, which presents login or asks to confirm logout.
 */
#include "shell/sidemenu/SideMenuViewController.h"

#include "account/login/LoginViewController.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/components/Alert.h"
#include "platform/ui/components/PopupPresenter.h"
#include "platform/ui/components/SideMenuContainer.h"
#include "platform/ui/core/LinkOpener.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "playback/settings/PlayerSettingsViewController.h"
#include "requests/MainRequestViewController.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/provider/CompanyInfoViewController.h"
#include "shell/root/RootLookups.h"
#include "shell/navigation/ControllerType.h"
#include "shell/sidemenu/SideMenuActions.h"
#include "shell/sidemenu/SideMenuStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/wall/SocialWallViewController.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QHBoxLayout>

namespace lumo {

namespace style = sidemenustyle;

namespace {

// Row titles pass rawValue results here as keys; the key is handed to the shared localisation as
// UTF-8 bytes.
QString localized(const QString &key) { return Localization::shared().text(key.toUtf8().constData()); }

// Strict parsing: the URL is kept only when it is valid and has a scheme, so a bare path such as
// "images/me.png" gives an empty QUrl.
QUrl addressOf(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}

// Without setAutoFillBackground the palette's Window colour is not painted, so both steps are
// needed.
void fill(QWidget *w, const QColor &color)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, color);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// Presents login modally, wrapped in its own navigation controller. A null screen (for example a
// QPointer whose screen is gone) or a screen with no navigation controller does nothing.
void presentLogin(ParentViewController *screen)
{
    ui::NavigationController *nav = screen ? screen->navigationController() : nullptr;
    if (!nav)
        return;
    nav->present(new ui::NavigationController(new LoginViewController), true);
}

} // namespace

// --- Row -------------------------------------------------------------------------------------

SideMenuTableViewCell::SideMenuTableViewCell(QWidget *parent) : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("sideMenuCell"));
    m_container = new LumoDoruduView(AppColor::primary, false, QRect(), style::kIconCardRadius, 1, this);
    // The icon is a child of the card, so its geometry in layoutContent is in card coordinates.
    m_icon = new LumoDoruduImageView(AppColor::clear, QImage(), QRect(), 0, m_container);
    m_title = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                  byIdiom(16.0, 18.0), 1, this);
}

void SideMenuTableViewCell::setSideMenuViewModel(std::optional<SideMenuViewModel> viewModel)
{
    m_viewModel = std::move(viewModel);
    // The image is requested at 50x50 and drawn in the 25-point frame that layoutContent sets. An
    // empty model clears the image, the title and the name.
    m_icon->setImage(m_viewModel ? ui::namedImage(m_viewModel->sideMenuItem.iconName, QSize(50, 50)) : QImage());
    m_title->setText(m_viewModel ? localized(rawValue(m_viewModel->sideMenuItem.title)) : QString());
    // Each filled row is named "sideMenuCell_" plus the entry's raw value, so it can be found by
    // entry; an emptied row goes back to the plain name.
    setObjectName(m_viewModel ? QStringLiteral("sideMenuCell_") + rawValue(m_viewModel->sideMenuItem.title)
                              : QStringLiteral("sideMenuCell"));
    layoutContent(); // a reused row keeps its size, but the new title may take more lines
}

void SideMenuTableViewCell::handleTapCell()
{
    // An empty row, or a row that cellForRow never gave a delegate, ignores taps.
    if (m_viewModel && delegate)
        delegate->didSelectSideMenuItem(m_viewModel->sideMenuItem.title);
}

void SideMenuTableViewCell::prepareForReuse()
{
    ui::TableViewCell::prepareForReuse();
    // Clearing the model here keeps a reused row from showing or reporting the previous entry
    // until cellForRow fills it again.
    setSideMenuViewModel(std::nullopt);
}

void SideMenuTableViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the row counts, so dragging off the row before letting go
    // cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        handleTapCell();
}

void SideMenuTableViewCell::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    // Card and title positions depend on both width and height, so every size change lays them out
    // again.
    layoutContent();
}

void SideMenuTableViewCell::layoutContent()
{
    const int cardX = byIdiom(12, 24);
    const int card = style::kIconCard;
    // The card is centred vertically: in a 60-high row it sits at y = (60 - 40) / 2 = 10, with x
    // 12 on a phone and 24 on a tablet.
    const QRect cardRect(cardX, (height() - card) / 2, card, card);
    m_container->setGeometry(visualRect(this, cardRect));
    // The icon is centred in the card with (40 - 25) / 2 = 7 points on each side.
    m_icon->setGeometry((card - style::kIcon) / 2, (card - style::kIcon) / 2, style::kIcon, style::kIcon);
    const QRect title = titleFrame(width());
    // All the title's lines, centred on the card.
    m_title->setGeometry(visualRect(this, QRect(title.x(), (height() - title.height()) / 2, title.width(), title.height())));
}

QRect SideMenuTableViewCell::titleFrame(int width) const
{
    // The title starts after the card and a gap: 12 + 40 + 12 = 64 on a phone, 24 + 40 + 14 = 78
    // on a tablet.
    const int x = byIdiom(12, 24) + style::kIconCard + byIdiom(12, 14);
    // The width is clamped at zero for very narrow rows. A 300-wide phone row gives 300 - 64 - 12
    // = 224.
    const int titleWidth = qMax(0, width - x - style::kTitleTrailing);
    // The height is the larger of the one-line hint and the height the wrapped text needs at that
    // width.
    return QRect(x, 0, titleWidth, qMax(m_title->sizeHint().height(), m_title->heightForWidth(titleWidth)));
}

int SideMenuTableViewCell::heightToFit(int width, int minimum) const
{
    // A title 66 high gives 66 + 2 * 4 = 74. A short title whose height plus 8 is below `minimum`
    // gets `minimum`.
    return qMax(minimum, titleFrame(width).height() + 2 * style::kTitleVerticalGap);
}

// --- Header ----------------------------------------------------------------------------------

HeaderViewSlideMenu::HeaderViewSlideMenu(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("headerViewSlideMenu"));
    setGeometry(frame);
    // The height passed in is kept as the header's least height.
    setMinimumHeight(frame.height());
    m_container = new LumoDoruduView(AppColor::primary, false, QRect(), byIdiom(12.0, 16.0), 1, this);
    m_picture = new LumoDoruduImageView(AppColor::clear, ui::namedImage(QStringLiteral("userProfile"), QSize(160, 160)),
                                        QRect(), 0, m_container);
    m_picture->setObjectName(QStringLiteral("profileImageView"));
    // This text stands for a logged-out viewer. It is replaced below only when a login token
    // exists at construction.
    m_name = new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Welcome\n Nickname"), Qt::AlignCenter,
                                     std::nullopt, QRect(), byIdiom(18.0, 20.0), this);
    m_name->setObjectName(QStringLiteral("usernameLabel"));
    const UserManager &user = UserManager::shared();
    // A non-empty auth token marks a logged-in viewer.
    if (!user.auth().isEmpty()) {
        // No placeholder: the asset picture goes while the profile picture loads.
        ui::RemoteImageLoader::shared().setImage(m_picture, addressOf(user.userImageProfile()));
        m_name->setText(QStringLiteral("Welcome\n ") + user.userNicName());
    }
}

void HeaderViewSlideMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int card = byIdiom(100, 150);
    const int picture = byIdiom(65, 80);
    const int nameHeight = byIdiom(60, 100);
    // The card and the name block are centred together. On a phone 270 high, top = (270 - 100 - 10
    // - 60) / 2 = 50, so the card spans 50 to 150 and the name 160 to 220. A shorter header clamps
    // top at 0.
    const int top = qMax(0, (height() - card - style::kNameTop - nameHeight) / 2);
    m_container->setGeometry((width() - card) / 2, top, card, card);
    m_picture->setGeometry((card - picture) / 2, (card - picture) / 2, picture, picture);
    m_name->setGeometry(0, top + card + style::kNameTop, width(), nameHeight);
}

// --- Login or logout row ---------------------------------------------------------------------

LoginOrLogoutView::LoginOrLogoutView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loginOrLogoutView"));
    fill(this, themeColor(QStringLiteral("PrimaryColor")));
    // The icon is made without a parent; adding it to the layout below moves it into this view.
    m_icon = new LumoDoruduImageView(AppColor::clear, ui::namedImage(QStringLiteral("logout"), QSize(80, 80)), QRect(), 0);
    m_icon->setFixedWidth(40);
    m_icon->setContentMode(ui::ImageView::ContentMode::AspectFit);
    // The label is chosen once from the auth token, so it does not follow a later login or logout.
    const bool loggedOut = UserManager::shared().auth().isEmpty();
    m_button = new LumoDoruduButton(Localization::shared().text(loggedOut ? "Login" : "Logout"), AppColor::white,
                                    AppColor::clear, true, false, false, QRect(), byIdiom(18.0, 20.0), 0, 5);
    m_button->setObjectName(QStringLiteral("loginOrLogoutButton"));
    auto *stack = new QHBoxLayout(this);
    stack->setContentsMargins(20, 6, 12, 6);
    stack->setSpacing(4);
    stack->addWidget(m_icon);
    stack->addWidget(m_button);
    stack->addStretch(1);
    connect(m_button, &QAbstractButton::clicked, this, &LoginOrLogoutView::handleTap);
}

void LoginOrLogoutView::handleTap()
{
    // The call goes through only when the weak delegate still yields a target.
    if (ActionAccountProtocol *target = delegate.get())
        target->didTapLoginOrLogout();
}

void LoginOrLogoutView::mouseReleaseEvent(QMouseEvent *event)
{
    // A left release anywhere on this row also triggers the action; unlike the menu row, there is
    // no inside-the-bounds check.
    if (event->button() == Qt::LeftButton)
        handleTap();
}

// --- Data source and row actions -------------------------------------------------------------

int SideMenuDataSource::numberOfSections(ui::TableView *)
{
    // One section per entry, each with one row, so path.section is the entry index. With no view
    // model the list is empty.
    return sideMenuListViewModel ? int(sideMenuListViewModel->data().size()) : 0;
}

ui::TableViewCell *SideMenuDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    // Dequeued by the id the constructor registered through makeTableView. A cell of another type,
    // or a section past the end, is returned unfilled.
    ui::TableViewCell *cell = table->dequeueReusableCell(QString::fromLatin1(cellid::SLIDE_MENU_TABLE_VIEW_CELL_ID), path);
    auto *row = qobject_cast<SideMenuTableViewCell *>(cell);
    if (row && sideMenuListViewModel && path.section < int(sideMenuListViewModel->data().size())) {
        row->setSideMenuViewModel(SideMenuViewModel{sideMenuListViewModel->data()[size_t(path.section)]});
        // Taps on the row come back to this object's didSelectSideMenuItem.
        row->delegate = this;
    }
    return cell;
}

int SideMenuDataSource::heightForRow(ui::TableView *table, const ui::IndexPath &path)
{
    // With no view model, or a section past the end, the method returns -1 and measures nothing.
    if (!sideMenuListViewModel || path.section >= int(sideMenuListViewModel->data().size()))
        return -1;
    // The sizing row is made on first need and reused for every measurement; setSideMenuViewModel
    // lays it out for the new title.
    if (!m_sizingRow)
        m_sizingRow = std::make_unique<SideMenuTableViewCell>();
    m_sizingRow->setSideMenuViewModel(SideMenuViewModel{sideMenuListViewModel->data()[size_t(path.section)]});
    // The row is measured at the viewport's width, and the table's own row height is the floor.
    return m_sizingRow->heightToFit(table->viewport()->width(), table->rowHeight());
}

// A 2-point header plus a 1-point footer leaves a 3-point gap between entries.
int SideMenuDataSource::heightForHeader(ui::TableView *, int) { return style::kSectionHeader; }
int SideMenuDataSource::heightForFooter(ui::TableView *, int) { return style::kSectionFooter; }

QWidget *SideMenuDataSource::viewForHeader(ui::TableView *, int)
{
    // A new widget on every call, sized only; the table places it.
    auto *gap = new QWidget;
    gap->resize(200, style::kSectionHeader);
    return gap;
}

QWidget *SideMenuDataSource::viewForFooter(ui::TableView *, int)
{
    auto *gap = new QWidget;
    gap->resize(200, style::kSectionFooter);
    return gap;
}

QUrl SideMenuDataSource::contactAddress()
{
    // A non-empty LUMO_CONTACT_URL environment variable replaces the built-in address; its bytes
    // are read as UTF-8 and used as given.
    const QByteArray configured = qgetenv("LUMO_CONTACT_URL");
    return QUrl(configured.isEmpty() ? QStringLiteral("https://www.facebook.com/lumodorudu")
                                     : QString::fromUtf8(configured));
}

void SideMenuDataSource::closeMenu()
{
    // Nothing happens when the home screen has no side-menu container around it.
    if (ui::SideMenuContainer *container = ui::SideMenuContainer::of(homeViewController))
        container->hideMenu(true);
}

void SideMenuDataSource::pushOnMenuScreen(ui::ViewController *screen)
{
    ui::NavigationController *nav = homeViewController->navigationController();
    // Without a navigation controller the screen is never shown, so it is deleted here; the caller
    // hands it over with the call.
    if (!nav) {
        delete screen;
        return;
    }
    nav->pushViewController(screen, true);
}

void SideMenuDataSource::loginGate(const std::function<void()> &open)
{
    ParentViewController *screen = homeViewController;
    // Logged in: the menu stays revealed and the destination opens at once. Logged out: the
    // alert's action hops to the main queue and presents login from the screen, if it still
    // exists.
    if (!UserManager::shared().auth().isEmpty()) {
        if (ui::SideMenuContainer *container = ui::SideMenuContainer::of(screen))
            container->revealMenu(true);
        open();
        return;
    }
    // A QPointer, so an alert answered after the screen is gone calls presentLogin with null,
    // which does nothing.
    QPointer<ParentViewController> weak(screen);
    screen->showLoginRequiredAlert([weak] {
        runOnMainQueue([weak] { presentLogin(weak); });
    });
}

void SideMenuDataSource::didSelectSideMenuItem(SideMenuCase menuCase)
{
    ParentViewController *screen = homeViewController;
    if (!screen)
        return;
    // The login-gated entries return, as does every entry from changeLanguage down. Only
    // notification, socialWall and requests break out to the closesMenu check.
    switch (menuCase) {
    case SideMenuCase::history:
        loginGate([screen] { screen->navigate(ControllerType::history{}); });
        return;
    case SideMenuCase::favoriate:
        loginGate([screen] { screen->navigate(ControllerType::favoriate{}); });
        return;
    case SideMenuCase::profileSettings:
        loginGate([screen] { screen->navigate(ControllerType::profileSettings{}); });
        return;
    case SideMenuCase::notification:
        screen->navigate(ControllerType::notification{});
        break;
    case SideMenuCase::socialWall:
        pushOnMenuScreen(new SocialWallViewController);
        break;
    case SideMenuCase::requests:
        pushOnMenuScreen(new MainRequestViewController);
        break;
    case SideMenuCase::changeLanguage: {
        auto *chooser = new ChangeLanguageView;
        chooser->changeLanguageViewDelegate = WeakDelegate<ChangeLanguageViewProtocol>(this, screen);
        // The language chooser pops up at the bottom, over the menu screen's view.
        ui::PopupPresenter::shared().display(chooser, makePopupAttributes(ui::PopupAttributes::Position::Bottom),
                                             screen->view());
        return;
    }
    case SideMenuCase::playerSettings:
        pushOnMenuScreen(new PlayerSettingsViewController);
        return;
    case SideMenuCase::companyInformation:
        pushOnMenuScreen(new CompanyInfoViewController(std::make_unique<CompanyInfoViewModel>()));
        return;
    case SideMenuCase::contactUs:
        // Contact Us leaves the app for the address, and the menu stays as it is.
        ui::openServiceLink(contactAddress());
        return;
    }
    // closesMenu decides, for each of the three entries that reach this point, whether the menu
    // slides shut.
    if (closesMenu(menuCase))
        closeMenu();
}

void SideMenuDataSource::didSelectLanguageCell(LanguageCellView *cell)
{
    if (!cell)
        return;
    // The language is stored before the screen check, so a missing screen still stores it but
    // shows no alert.
    const bool stored = SideMenuActions::changeLanguage(cell->languageType());
    ParentViewController *screen = homeViewController;
    if (!screen)
        return;
    // A restart would bring the old language back: say so instead of asking for one.
    auto *alert = new ui::Alert(QStringLiteral("Change language"),
                                stored ? QStringLiteral("You need to restart the app to effect for changing language")
                                       : Localization::shared().text(SideMenuActions::kLanguageNotSavedText));
    // OK only dismisses; it has no handler.
    alert->addAction({QStringLiteral("OK"), ui::AlertAction::Style::Default, {}});
    alert->present(screen->view(), true);
}

// --- Screen ----------------------------------------------------------------------------------

SideMenuViewController::SideMenuViewController(std::unique_ptr<SideMenuType> sideMenuListViewModel, QObject *parent)
    : ParentViewController(parent),
      m_viewModel(std::move(sideMenuListViewModel)),
      m_tableView(makeTableView<SideMenuTableViewCell>(QString::fromLatin1(cellid::SLIDE_MENU_TABLE_VIEW_CELL_ID),
                                                       AppColor::clear)),
      m_loginOrLogout(new LoginOrLogoutView)
{
    setObjectName(QStringLiteral("SideMenuViewController"));
    m_tableView->setObjectName(QStringLiteral("tableViewSlideMenu"));
    // The logout confirmation reads this when it runs; tests may replace it after construction.
    resetRoot = [] { resetRootToMainTabBar(); };
}

SideMenuViewController::~SideMenuViewController()
{
    releaseList(m_tableView);
    // The bottom row is deleted here only if it never got a parent, meaning the view never loaded.
    // Once it is parented to the view it goes with the view, and a QPointer that is already null
    // skips this.
    if (m_loginOrLogout && !m_loginOrLogout->parent())
        delete m_loginOrLogout.data();
}

HeaderViewSlideMenu *SideMenuViewController::headerViewSlideMenu()
{
    if (!m_header) {
        // Made once: the view's width if it is loaded, else 0, and 270 high on a phone or 350 on a
        // tablet.
        const int width = isViewLoaded() ? view()->width() : 0;
        m_header = new HeaderViewSlideMenu(QRect(0, 0, width, byIdiom(270, 350)));
    }
    return m_header;
}

void SideMenuViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    // The list and the bottom row must be in the view before the header is attached and the data
    // arrives.
    layoutViews();
    m_tableView->setTableHeaderView(headerViewSlideMenu());
    m_tableView->setDelegate(&m_dataSource);
    m_tableView->setDataSource(&m_dataSource);
    m_loginOrLogout->delegate = WeakDelegate<ActionAccountProtocol>::of(this);
    // reloadData must come after the data source gets the view model and the screen; before that
    // it would report zero sections.
    m_dataSource.sideMenuListViewModel = m_viewModel.get();
    m_dataSource.homeViewController = this;
    m_tableView->reloadData();
}

void SideMenuViewController::layoutViews()
{
    m_tableView->setParent(view());
    m_loginOrLogout->setParent(view());
    // The menu is revealed at 0.8 of the home width on a phone (0.6 on a tablet); the list starts
    // where the revealed part begins.
    auto leading = [](const QWidget *host) {
        // On a 375-wide phone the list starts at int(375 * 0.2) + 20 = 95; on a 1024-wide tablet
        // at int(409.6) + 40 = 449.
        return isTablet() ? int(host->width() * 0.4) + 40 : int(host->width() * 0.2) + 20;
    };
    anchor(m_tableView, [leading](const QWidget *host) {
        const int x = leading(host);
        // For a 375x667 phone: x 95, width 375 - 95 - 10 = 270, and 667 - 20 - 60 = 587 high from
        // y 20, ending 10 points above the login row.
        return visualRect(host, QRect(x, style::kListTop, qMax(0, host->width() - x - style::kListTrailing),
                                      qMax(0, host->height() - style::kListTop - style::kListBottom)));
    });
    anchor(m_loginOrLogout, [leading](const QWidget *host) {
        const int x = leading(host);
        // The login row fills the bottom 50 points from the same x to the right edge.
        return visualRect(host, QRect(x, host->height() - style::kLoginRowHeight, qMax(0, host->width() - x),
                                      style::kLoginRowHeight));
    });
    m_tableView->show();
    m_loginOrLogout->show();
}

void SideMenuViewController::didTapLoginOrLogout()
{
    // A logged-out viewer goes straight to login, with no question asked.
    if (UserManager::shared().auth().isEmpty()) {
        presentLogin(this);
        return;
    }
    // A QPointer, so a confirmation answered after this screen is gone passes an empty reset and
    // skips the queued alert.
    QPointer<SideMenuViewController> self(this);
    auto *alert = new ui::Alert(QStringLiteral("Logout"), QStringLiteral("Are you sure you want to logout?"));
    alert->addAction({QStringLiteral("Confirm"), ui::AlertAction::Style::Default, [self] {
                          const std::function<void()> reset = self ? self->resetRoot : std::function<void()>();
                          // A true result ends the action. On false, the not-saved alert is queued
                          // behind the closing confirmation.
                          if (SideMenuActions::logout(reset))
                              return;
                          // Still logged in, as the next launch would be: told once the question has gone.
                          runOnMainQueue([self] {
                              if (self)
                                  self->showLogoutNotSaved();
                          });
                      }});
    alert->addAction({QStringLiteral("Cancel"), ui::AlertAction::Style::Cancel, {}});
    alert->present(view(), true);
}

void SideMenuViewController::showLogoutNotSaved()
{
    // The message comes from localisation, while the title stays fixed.
    auto *alert = new ui::Alert(QStringLiteral("Logout"), Localization::shared().text(SideMenuActions::kLogoutNotSavedText));
    alert->addAction({QStringLiteral("OK"), ui::AlertAction::Style::Default, {}});
    alert->present(view(), true);
}

} // namespace lumo
