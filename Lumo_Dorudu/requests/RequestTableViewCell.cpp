#include "requests/RequestTableViewCell.h"

#include "platform/ui/core/Interaction.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "requests/RequestsStyle.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/TimeAgo.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "platform/ui/rtl/LayoutDirection.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace lumo {

namespace style = requestsstyle;

namespace {
int textLeading() { return style::kRowInset + style::kAvatarSize() + style::kRowInset; }

/// The name's and the date's rows: their designed heights, or a line of their fonts when taller
/// (the tablet's larger text, the Arabic face).
int nameHeight() { return std::max(style::kNameHeight(), labelLineHeight(style::kNameFont())); }
int dateHeight() { return std::max(style::kDateHeight(), labelLineHeight(style::kDateFont())); }

int bodyHeight(const QFont &font, const QString &text, int width)
{
    if (text.isEmpty())
        return 0;
    return QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text).height();
}
} // namespace

RequestTableViewCell::RequestTableViewCell(QWidget *parent) : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("requestCell"));
    m_username = new LumoDoruduLabel(AppColor::white, QStringLiteral("Username"), Qt::AlignLeading, std::nullopt,
                                     QRect(), style::kNameFont(), 1, this);
    m_username->setObjectName(QStringLiteral("requestUsernameLabel"));
    m_date = new LumoDoruduLabel(AppColor::white, QStringLiteral("just now"), Qt::AlignLeading, std::nullopt, QRect(),
                                 style::kDateFont(), 1, this);
    m_date->setObjectName(QStringLiteral("requestDateLabel"));
    m_body = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                 style::kBodyFont(), 1, this);
    m_body->setObjectName(QStringLiteral("requestBodyLabel"));
    m_body->setWordWrap(true);
    m_body->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    m_avatar = new LumoDoruduImageView(AppColor::orange, QImage(), QRect(), style::kAvatarRadius(), this);
    m_avatar->setObjectName(QStringLiteral("requestProfileImage"));
    m_avatar->setCursor(Qt::PointingHandCursor);
    ui::onTap(m_avatar, [this] { handleTapProfileImage(); });
}

void RequestTableViewCell::setRequestViewModel(std::optional<RequestViewModel> viewModel)
{
    m_viewModel = std::move(viewModel);
    if (!m_viewModel)
        return;
    m_username->setText(m_viewModel->userName());
    m_date->setText(timeAgoDisplay(m_viewModel->date()));
    m_body->setText(m_viewModel->body());
    ui::RemoteImageLoader::shared().setImage(m_avatar, m_viewModel->profileImageURL().value_or(QUrl()));
    layoutRow();
}

void RequestTableViewCell::handleTapProfileImage()
{
    if (!m_viewModel)
        return;
    if (ProfileImageDelegate *target = delegate.get())
        target->didTapProfileImage(m_viewModel->profileUserId());
}

int RequestTableViewCell::heightFor(const RequestViewModel &viewModel, int width)
{
    LumoDoruduLabel probe(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(), style::kBodyFont(), 1);
    const int textWidth = width - textLeading() - style::kRowInset;
    const int header = style::kRowInset + nameHeight() + dateHeight();
    const int content = std::max(style::kRowInset + style::kAvatarSize(), header + style::kBodyTop
                                 + bodyHeight(probe.font(), viewModel.body(), textWidth));
    return content + style::kRowInset;
}

void RequestTableViewCell::prepareForReuse()
{
    ui::TableViewCell::prepareForReuse();
    delegate = {};
    m_viewModel.reset();
}

void RequestTableViewCell::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutRow();
}

void RequestTableViewCell::layoutRow()
{
    auto place = [this](QWidget *w, int x, int y, int width, int height) {
        w->setGeometry(visualRect(this, QRect(x, y, width, height)));
    };
    // Texts start where the reading direction starts, whatever script they are written in.
    const Qt::Alignment natural = ui::readingStart(layoutDirection());
    m_username->setAlignment(natural | Qt::AlignVCenter);
    m_date->setAlignment(natural | Qt::AlignVCenter);
    m_body->setAlignment(natural | Qt::AlignTop);
    place(m_avatar, style::kRowInset, style::kRowInset, style::kAvatarSize(), style::kAvatarSize());
    const int x = textLeading();
    const int textWidth = std::max(0, width() - x - style::kRowInset);
    place(m_username, x, style::kRowInset, textWidth, nameHeight());
    place(m_date, x, style::kRowInset + nameHeight(), textWidth, dateHeight());
    const int bodyY = style::kRowInset + nameHeight() + dateHeight() + style::kBodyTop;
    place(m_body, x, bodyY, textWidth, std::max(0, height() - bodyY - style::kRowInset));
}

void RequestTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), style::kRowRadius, style::kRowRadius);
    painter.fillPath(card, appColor(AppColor::primaryLighter));
}

} // namespace lumo
