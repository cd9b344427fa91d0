#include "shell/provider/CompanyInfoViewController.h"

#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/provider/CompanyInfo.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPalette>

namespace lumo {
namespace {

// Sizes of the provider screen (font sizes before the tablet factor).
constexpr int kSectionGap = 5;
constexpr double kCardRadius = 14;
constexpr int kLogoInset = 20;
constexpr double kRowRadius = 14;
constexpr int kLabelInset = 12;
constexpr int kTitleHeight = 30;
constexpr double kTitleRadius = 10;
constexpr int kValueHeight = 25;
constexpr int kListTopBelowBar = 20;

QUrl addressOf(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}

} // namespace

HeaderCompanyInfoView::HeaderCompanyInfoView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("headerCompanyInfoView"));
    setGeometry(frame);
    setMinimumHeight(frame.height());
    m_container = new LumoDoruduView(AppColor::primaryLighter, false, QRect(), kCardRadius, 1, this);
    m_logoView = new LumoDoruduImageView(AppColor::clear, ui::namedImage(QStringLiteral("companyInfo")), QRect(), 0,
                                         m_container);
    m_logoView->setObjectName(QStringLiteral("companyLogoImageView"));
    m_logoView->setContentMode(ui::ImageView::ContentMode::AspectFit);
}

void HeaderCompanyInfoView::setDidReceivedLogoCompany(std::optional<QString> logo)
{
    m_logo = std::move(logo);
    ui::RemoteImageLoader::shared().setImage(m_logoView, addressOf(m_logo.value_or(QString())));
}

void HeaderCompanyInfoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize card = byIdiom(QSize(180, 180), QSize(220, 200));
    m_container->setGeometry(centeredIn(this, card));
    m_logoView->setGeometry(m_container->rect().adjusted(kLogoInset, kLogoInset, -kLogoInset, -kLogoInset));
}

CompanyInfoTableViewCell::CompanyInfoTableViewCell(QWidget *parent) : ui::TableViewCell(parent)
{
    const double font = byIdiom(12.0, 14.0);
    m_titleLabel = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(), font, 1, this);
    m_titleLabel->setObjectName(QStringLiteral("companyInfoTitleLabel"));
    // Its rounded background (the value's pill) is painted by the cell, see paintEvent().
    m_titleLabel->setPadding(10);
    m_valueLabel = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(), font, 1, this);
    m_valueLabel->setObjectName(QStringLiteral("companyInfoValueLabel"));
}

void CompanyInfoTableViewCell::setCompanyInfoTupe(std::optional<CompanyInfoRow> row)
{
    m_row = std::move(row);
    m_titleLabel->setText(m_row ? m_row->title : QString());
    m_valueLabel->setText(m_row ? Localization::shared().text(m_row->value.toUtf8().constData()) : QString());
    updateGeometry();
    resizeEvent(nullptr);
}

void CompanyInfoTableViewCell::resizeEvent(QResizeEvent *event)
{
    if (event)
        ui::TableViewCell::resizeEvent(event);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int titleWidth = qMin(m_titleLabel->sizeHint().width(), width() / 2);
    const int titleX = width() - kLabelInset - titleWidth;
    const int valueWidth = qMax(0, titleX - 2 * kLabelInset);
    auto place = [&](QWidget *w, int x, int widthOf, int heightOf) {
        w->setGeometry(rtl ? width() - x - widthOf : x, (height() - heightOf) / 2, widthOf, heightOf);
    };
    // The padded value label never clips its text, even where the font is taller than the row
    // height assumes.
    place(m_titleLabel, titleX, titleWidth, qMax(kTitleHeight, m_titleLabel->sizeHint().height()));
    place(m_valueLabel, kLabelInset, valueWidth, qMax(kValueHeight, m_valueLabel->sizeHint().height()));
}

void CompanyInfoTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kRowRadius, kRowRadius);
    painter.fillPath(card, themeColor(QStringLiteral("PrimaryColorLighter")));
    // The value's pill is there for every row, an empty value included: padding alone then.
    QPainterPath pill;
    pill.addRoundedRect(QRectF(m_titleLabel->geometry()), kTitleRadius, kTitleRadius);
    painter.fillPath(pill, themeColor(QStringLiteral("PrimaryColor")));
}

int CompanyInfoDataSource::numberOfSections(ui::TableView *)
{
    return companyInfoViewModel ? int(companyInfoViewModel->data().size()) : 0;
}

ui::TableViewCell *CompanyInfoDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    ui::TableViewCell *cell = table->dequeueReusableCell(QString::fromLatin1(cellid::COMPANY_INFO_TABLE_VIEW_CELL_ID), path);
    auto *row = qobject_cast<CompanyInfoTableViewCell *>(cell);
    if (row && companyInfoViewModel && path.section < int(companyInfoViewModel->data().size()))
        row->setCompanyInfoTupe(companyInfoViewModel->data()[size_t(path.section)]);
    return cell;
}

int CompanyInfoDataSource::heightForHeader(ui::TableView *, int) { return kSectionGap; }

QWidget *CompanyInfoDataSource::viewForHeader(ui::TableView *, int)
{
    auto *gap = new QWidget;
    gap->resize(200, kSectionGap);
    return gap;
}

CompanyInfoViewController::CompanyInfoViewController(std::unique_ptr<CompanyInfoType> companyInfoViewModel,
                                                     QObject *parent)
    : ParentViewController(parent),
      m_viewModel(std::move(companyInfoViewModel)),
      m_tableView(makeTableView<CompanyInfoTableViewCell>(QString::fromLatin1(cellid::COMPANY_INFO_TABLE_VIEW_CELL_ID),
                                                          AppColor::clear))
{
    setObjectName(QStringLiteral("CompanyInfoViewController"));
    m_tableView->setObjectName(QStringLiteral("companyInfoTableView"));
}

CompanyInfoViewController::~CompanyInfoViewController()
{
    releaseList(m_tableView);
}

HeaderCompanyInfoView *CompanyInfoViewController::headerCompanyInfoView()
{
    if (!m_header) {
        const double height = screenHeight() * byIdiom(0.3, 0.2);
        m_header = new HeaderCompanyInfoView(QRect(0, 0, int(screenWidth()), int(height)));
    }
    return m_header;
}

void CompanyInfoViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    m_tableView->setParent(view());
    const int side = byIdiom(12, 24);
    const int top = (navigationController() ? navigationController()->navigationBar()->height() : 0) + kListTopBelowBar;
    anchor(m_tableView, [side, top](const QWidget *host) {
        return QRect(side, top, qMax(0, host->width() - 2 * side), qMax(0, host->height() - top - 12));
    });
    m_tableView->show();
    m_tableView->setTableHeaderView(headerCompanyInfoView());
    m_tableView->setDelegate(&m_dataSource);
    m_tableView->setDataSource(&m_dataSource);

    headerCompanyInfoView()->setDidReceivedLogoCompany(CompanyInfo::shared().logo());
    m_viewModel->fillRows();
    m_dataSource.companyInfoViewModel = m_viewModel.get();
    m_tableView->reloadData();
}

void CompanyInfoViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    QPointer<CompanyInfoViewController> self(this);
    runOnMainQueue([self] {
        if (self && self->navigationController())
            setNavigationTitle(self->navigationController(), QStringLiteral("Company Info"));
    });
}

} // namespace lumo
