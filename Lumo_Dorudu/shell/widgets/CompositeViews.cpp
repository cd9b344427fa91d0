#include "shell/widgets/CompositeViews.h"

#include "platform/l10n/Localization.h"
#include "shell/helpers/Anchor.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Theme.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/WidgetStyle.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

namespace lumo {

LumoProgressBar::LumoProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_tint(themeColor(QStringLiteral("MyOrangeColor")))
{
}

void LumoProgressBar::setProgress(float progress)
{
    m_progress = qBound(0.0f, progress, 1.0f);
    update();
}

void LumoProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The unfilled part of the bar is a faint track over the view's own background.
    painter.setBrush(withAlpha(themeColor(QStringLiteral("MyWhiteColor")), 0.2));
    painter.drawRoundedRect(QRectF(rect()), theme::kProgressBarRadius, theme::kProgressBarRadius);
    QRectF fill(rect());
    fill.setWidth(fill.width() * m_progress);
    if (isRightToLeft())
        fill.moveRight(rect().right() + 1);
    painter.setBrush(m_tint);
    painter.drawRoundedRect(fill, theme::kProgressBarRadius, theme::kProgressBarRadius);
}

LumoProgressView::LumoProgressView(QWidget *parent)
    : QWidget(parent)
    , m_progressView(new LumoProgressBar(this))
{
    m_progressView->setObjectName(QStringLiteral("progressView"));
    m_progressView->setProgress(static_cast<float>(theme::kProgressInitial));
    anchor(m_progressView, [](const QWidget *host) {
        const int width = host->width() - 2 * theme::kProgressBarSideInset;
        const int top = (host->height() - theme::kProgressBarHeight) / 2;
        return QRect(theme::kProgressBarSideInset, top, qMax(0, width), theme::kProgressBarHeight);
    });
}

void LumoProgressView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRoundedBackground(this, painter, themeColor(QStringLiteral("PrimaryColor")), theme::kProgressTrackRadius);
}

void LumoProgressView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateRoundedMask(this, theme::kProgressTrackRadius, true);
}

HeaderSectionTableView::HeaderSectionTableView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
    , m_titleLabel(new LumoDoruduBoldLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                           theme::kSectionTitleFontSize, this))
    , m_seeAllButton(new LumoDoruduButton(QString(), AppColor::orange, AppColor::clear, true, false, false, QRect(),
                                          theme::kSeeAllFontSize, 0, theme::kSeeAllInset, this))
{
    setGeometry(frame);
    m_titleLabel->setObjectName(QStringLiteral("sectionTitleLabel"));
    m_seeAllButton->setObjectName(QStringLiteral("seeAllButton"));
    m_titleLabel->setWordWrap(false);
    anchor(m_titleLabel, [label = m_titleLabel](const QWidget *host) {
        // Leading side; the title may take the room the button leaves.
        const int width = qMin(label->sizeHint().width(), host->width());
        const int height = rowHeight(label);
        return visualRect(host, QRect(0, rowTop(host, height), width, height));
    });
    anchor(m_seeAllButton, [button = m_seeAllButton](const QWidget *host) {
        const int width = button->sizeHint().width();
        const int height = rowHeight(button);
        return visualRect(host, QRect(host->width() - width, rowTop(host, height), width, height));
    });
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, themeColor(QStringLiteral("MyBackgroundColor")));
    setPalette(palette);
}

int HeaderSectionTableView::rowHeight(const QWidget *row)
{
    // The 30-point row was made for another platform's faces, whose labels draw past their
    // bounds; here a label cuts what it cannot hold, so the row takes at least one whole line.
    return qMax(theme::kSectionHeaderRowHeight, row->fontMetrics().height());
}

int HeaderSectionTableView::rowTop(const QWidget *header, int rowHeight)
{
    // Five points down, less when a taller row would otherwise run past the header's bottom.
    return qMin(theme::kSectionHeaderTop, qMax(0, header->height() - rowHeight));
}

int HeaderSectionTableView::heightFor(bool homeTable)
{
    const int given = byIdiom(homeTable ? theme::kSectionHeaderHeightHomePhone : theme::kSectionHeaderHeightListPhone,
                              theme::kSectionHeaderHeightTablet);
    const QFontMetrics title(themeFont(fontNameFor(QString::fromLatin1(fonts::kBold)),
                                       scaledFontSize(theme::kSectionTitleFontSize)));
    // Taller than given only when the title's line would not fit in the whole header.
    return qMax(given, title.height());
}

HeaderPagerButtons::HeaderPagerButtons(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
}

void HeaderPagerButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRoundedBackground(this, painter, themeColor(QStringLiteral("PrimaryColorLighter")), theme::kPagerBarRadius);
}

void HeaderPagerButtons::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateRoundedMask(this, theme::kPagerBarRadius, true);
}

UnableWriteCommentView::UnableWriteCommentView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
    , m_titleLabel(new LumoDoruduBoldLabel(AppColor::orange, QStringLiteral("You can not add comment until login"),
                                           Qt::AlignHCenter, std::nullopt, QRect(),
                                           byIdiom(theme::kNoticeFontSizePhone, theme::kNoticeFontSizeTablet), this))
{
    setGeometry(frame);
    m_titleLabel->setObjectName(QStringLiteral("unableWriteCommentLabel"));
    anchor(m_titleLabel, [](const QWidget *host) {
        return QRect(theme::kNoticeSideInset, 0, qMax(0, host->width() - 2 * theme::kNoticeSideInset), host->height());
    });
}

void UnableWriteCommentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRoundedBackground(this, painter, withAlpha(themeColor(QStringLiteral("PrimaryColorLighter")), theme::kNoticeAlpha),
                           theme::kNoticeRadius);
}

void UnableWriteCommentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateRoundedMask(this, theme::kNoticeRadius, true);
}

AddBackgroundTableViewLabel &AddBackgroundTableViewLabel::shared()
{
    static AddBackgroundTableViewLabel instance;
    return instance;
}

LumoDoruduBoldLabel *AddBackgroundTableViewLabel::label()
{
    // The label lives in the table it was last shown in; when that table is destroyed the label
    // goes with it, so a fresh one is made instead of touching a dead widget.
    if (!m_label) {
        m_label = new LumoDoruduBoldLabel(AppColor::white, Localization::shared().text("No data"), Qt::AlignHCenter,
                                          std::nullopt, QRect(),
                                          byIdiom(theme::kNoticeFontSizePhone, theme::kNoticeFontSizeTablet));
        m_label->setObjectName(QStringLiteral("noDataLabel"));
    }
    return m_label;
}

void AddBackgroundTableViewLabel::show(QWidget *view)
{
    if (!view)
        return;
    LumoDoruduBoldLabel *l = label();
    if (l->parentWidget() != view)
        l->setParent(view);
    anchor(l, [](const QWidget *host) {
        return centeredIn(host, QSize(theme::kNoDataLabelWidth, theme::kNoDataLabelHeight));
    });
    l->raise();
    l->show();
}

} // namespace lumo
