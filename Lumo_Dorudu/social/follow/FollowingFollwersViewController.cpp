/*
 * The follow-list screen and its rows. The controller creates the close button and the table
 * without parents, puts the table in its view when the view loads, and on each appearance copies
 * its type and relations into the data source and reloads. The data source gives one section per
 * relation, each with one row and a gap widget above and below. It passes the screen to each row
 * as that row's delegate, so a tap on a picture comes back as openProfile. The close button goes
 * onto the navigation bar on appearance and is hidden on leaving. Title changes wait one
 * main-queue turn.
 */
#include "social/follow/FollowingFollwersViewController.h"

#include "core/network/ConsoleLog.h"
#include "core/user/UserManager.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/push/NotificationCenter.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "social/follow/FollowStyle.h"
#include "social/profile/ProfileViewController.h"

#include <QtWidgets/QWidget>

namespace lumo {

namespace st = followstyle;

namespace {

// Makes a new widget on every call, as wide as the table (zero without one) and kSectionGap tall;
// each header and each footer gets its own.
QWidget *gap(ui::TableView *table)
{
    auto *spacer = new QWidget;
    spacer->resize(table ? table->width() : 0, st::kSectionGap);
    return spacer;
}

} // namespace

// One section per relation, each with a single row, so the headers and footers put the gap between
// rows; empty data gives no sections.
int FollowingFollwersDataSource::numberOfSections(ui::TableView *) { return int(data.size()); }

ui::TableViewCell *FollowingFollwersDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    ui::TableViewCell *cell = table->dequeueReusableCell(QString::fromLatin1(cellid::FOLLOWINGS_FOLLOWERS_CELL_ID), path);
    auto *row = qobject_cast<FollowingFollwersCell *>(cell);
    // A cell of another class, or a section outside data, is returned as dequeued, with no
    // relation set.
    if (!row || path.section < 0 || path.section >= int(data.size()))
        return cell;
    // Delegate and type go in before the data, because setDidReceivedData shows nothing without a
    // type.
    row->delegate = delegate;
    row->type = type;
    row->setDidReceivedData(data[size_t(path.section)]);
    return row;
}

int FollowingFollwersDataSource::heightForRow(ui::TableView *, const ui::IndexPath &)
{
    // Every row has the same fixed height, one for phones and one for tablets, whatever the name.
    return byIdiom(st::kRowHeightPhone, st::kRowHeightTablet);
}

// Header and footer both take kSectionGap, so two neighbouring relations are two gaps apart.
int FollowingFollwersDataSource::heightForHeader(ui::TableView *, int) { return st::kSectionGap; }
QWidget *FollowingFollwersDataSource::viewForHeader(ui::TableView *table, int) { return gap(table); }
int FollowingFollwersDataSource::heightForFooter(ui::TableView *, int) { return st::kSectionGap; }
QWidget *FollowingFollwersDataSource::viewForFooter(ui::TableView *table, int) { return gap(table); }

// Both widgets start without a parent: the table gets one in viewDidLoad, and the button gets the
// navigation bar in attachCloseButton.
FollowingFollwersViewController::FollowingFollwersViewController(QObject *parent)
    : ParentViewController(parent),
      m_closeButton(new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QStringLiteral("closeSettings"), true,
                                                 false, QRect(), 0)),
      m_tableView(makeTableView<FollowingFollwersCell>(QString::fromLatin1(cellid::FOLLOWINGS_FOLLOWERS_CELL_ID),
                                                       AppColor::clear))
{
    setObjectName(QStringLiteral("FollowingFollwersViewController"));
    m_closeButton->setObjectName(QStringLiteral("followCloseButton"));
    m_tableView->setObjectName(QStringLiteral("followTableView"));
}

FollowingFollwersViewController::~FollowingFollwersViewController()
{
    // The button is deleted here only while it has no parent; once it is on the navigation bar,
    // the bar's object tree owns it.
    releaseList(m_tableView);
    if (m_closeButton && !m_closeButton->parent())
        delete m_closeButton.data();
}

void FollowingFollwersViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    m_tableView->setParent(view());
    QPointer<FollowingFollwersViewController> self(this);
    // Recomputed at each layout. With a navigation controller the list starts below the bar's
    // fixed height plus kListTop, and width and height are clamped to zero on a small host. For
    // example, a 360-wide host with an inset of 16 gives a list 328 wide at x 16.
    anchor(m_tableView, [self](const QWidget *host) {
        // The bar's own height, not asked of the bar: this may run while the stack builds its view.
        const int top = (self && self->navigationController() ? ui::NavigationBar::kHeight : 0) + st::kListTop;
        return QRect(st::kListSideInset, top, qMax(0, host->width() - 2 * st::kListSideInset),
                     qMax(0, host->height() - top - st::kListBottom));
    });
    m_tableView->show();
    connect(m_closeButton, &QAbstractButton::clicked, this, &FollowingFollwersViewController::handleClose);
    // The data source reaches this screen only through a weak delegate, and it serves the table as
    // both delegate and data source.
    m_dataSource.delegate = WeakDelegate<FollowingFollowersDelegate>::of(this);
    m_tableView->setDelegate(&m_dataSource);
    m_tableView->setDataSource(&m_dataSource);
}

void FollowingFollwersViewController::attachCloseButton()
{
    // Not while the view loads: the stack may be building its own view around this one then.
    ui::NavigationController *nav = navigationController();
    // Returns when there is no navigation controller, or when the button is already on the bar, so
    // later appearances neither reparent nor re-anchor it.
    if (!nav || m_closeButton->parentWidget() == nav->navigationBar())
        return;
    m_closeButton->setParent(nav->navigationBar());
    anchor(m_closeButton, [](const QWidget *host) {
        // A kCloseSize square at kCloseLeading, centred vertically in the bar, passed through
        // visualRect with the bar as host.
        return visualRect(host, QRect(st::kCloseLeading, (host->height() - st::kCloseSize) / 2, st::kCloseSize,
                                      st::kCloseSize));
    });
}

void FollowingFollwersViewController::viewDidAppear(bool animated)
{
    ParentViewController::viewDidAppear(animated);
    attachCloseButton();
    // The title is the type's raw value, "Followings" or "Followers".
    setTitleLater(rawValue(type));
    m_closeButton->show();
    m_closeButton->raise();
    // The rows are refreshed from type and data on every appearance, so the caller sets both
    // before showing the screen; later changes show only on the next appearance.
    m_dataSource.type = type;
    m_dataSource.data = data;
    m_tableView->reloadData();
}

void FollowingFollwersViewController::viewWillDisappear(bool animated)
{
    ParentViewController::viewWillDisappear(animated);
    m_closeButton->hide();
    setTitleLater(QString());
}

void FollowingFollwersViewController::setTitleLater(const QString &title)
{
    // The title changes on the next turn, after the push or pop that brought this screen round.
    QPointer<FollowingFollwersViewController> self(this);
    // The weak pointer drops the title change if the screen is destroyed before the queued turn
    // runs.
    runOnMainQueue([self, title] {
        if (self)
            setNavigationTitle(self->navigationController(), title);
    });
}

void FollowingFollwersViewController::handleClose()
{
    // The reload notice is posted on every close, whether or not anything changed. The whole stack
    // is dismissed when there is one.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kUpdateProfileSocialWallNotification));
    if (ui::NavigationController *nav = navigationController())
        nav->dismiss(true);
    else
        dismiss(true);
}

void FollowingFollwersViewController::openProfile(qint64 userId)
{
    console::print(QStringLiteral("open profile %1, viewer %2").arg(userId).arg(UserManager::shared().id()));
    // Without a navigation controller the tap only logs.
    if (ui::NavigationController *nav = navigationController())
        nav->pushViewController(new ProfileViewController(userId), true);
}

// Follow taps from rows are accepted and ignored on this screen.
void FollowingFollwersViewController::didTapFollow(const MyFollowingsFollowers::MyFollowingData &) {}

} // namespace lumo
