#include "requests/RequestReplayTableViewCell.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "requests/RequestsStyle.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/TimeAgo.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "shell/widgets/WidgetStyle.h"
#include "platform/ui/rtl/LayoutDirection.h"


namespace lumo {

namespace style = requestsstyle;

namespace {
/// The tag under the picture: as wide as the picture or its wider word ("Admin", "User"), centred
/// under it but never past the row's edge. Its leading x and width.
std::pair<int, int> tagColumn(int tagWidth)
{
    const int avatar = style::kReplyAvatarSize();
    const int width = std::max(avatar, tagWidth);
    return {std::max(0, style::kRowInset + avatar / 2 - width / 2), width};
}

int widestTag()
{
    LumoDoruduBoldLabel probe(AppColor::orange, QString(), Qt::AlignHCenter, std::nullopt, QRect(), style::kAdminFont());
    int widest = 0;
    for (const char *key : {"Admin", "User"}) {
        probe.setText(Localization::shared().text(key));
        widest = std::max(widest, probe.sizeHint().width());
    }
    return widest;
}

/// The text column starts past the picture, and past the tag where a long word (Arabic's
/// "User") makes it wider than the picture's own column.
int textLeading()
{
    const auto [tagX, tagWidth] = tagColumn(widestTag());
    return std::max(style::kRowInset + style::kReplyAvatarSize() + style::kReplyNameLeading, tagX + tagWidth);
}

/// The admin tag's and the date's rows: their designed heights, or a line of their bold face
/// when taller (the tablet's larger text, the Arabic face).
int adminHeight() { return std::max(style::kAdminHeight, boldLabelLineHeight(style::kAdminFont())); }
int dateHeight() { return std::max(style::kReplyDateHeight, boldLabelLineHeight(style::kReplyDateFont())); }

QSize messageSize(const QFont &font, const QString &text, int available)
{
    const int maxWidth = std::max(1, std::min(style::kMessageMaxWidth, available) - 2 * style::kMessagePadding);
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, maxWidth, 100000), Qt::TextWordWrap, text);
    return {bounds.width() + 2 * style::kMessagePadding, bounds.height() + 2 * style::kMessagePadding};
}

} // namespace

RequestReplayTableViewCell::RequestReplayTableViewCell(QWidget *parent) : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("requestReplayCell"));
    m_avatar = new LumoDoruduImageView(AppColor::orange, QImage(), QRect(), style::kReplyAvatarRadius(), this);
    m_avatar->setObjectName(QStringLiteral("replyProfileImage"));
    m_avatar->setCursor(Qt::PointingHandCursor);
    ui::onTap(m_avatar, [this] { handleTapProfileImage(); });
    m_admin = new LumoDoruduBoldLabel(AppColor::orange, Localization::shared().text("Admin"), Qt::AlignHCenter,
                                      std::nullopt, QRect(), style::kAdminFont(), this);
    m_admin->setObjectName(QStringLiteral("replyAdminLabel"));
    m_username = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                     style::kReplyNameFont(), 1, this);
    m_username->setObjectName(QStringLiteral("replyUsernameLabel"));
    m_message = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                    style::kMessageFont(), 1, this);
    m_message->setObjectName(QStringLiteral("replyMessageLabel"));
    m_message->setWordWrap(true);
    m_message->setPadding(style::kMessagePadding);
    m_message->setAutoFillBackground(true);
    QPalette bubble = m_message->palette();
    bubble.setColor(QPalette::Window, appColor(AppColor::primary));
    m_message->setPalette(bubble);
    m_message->setStyleSheet(QStringLiteral("border-radius: %1px;").arg(style::kMessageRadius));
    m_date = new LumoDoruduBoldLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                     style::kReplyDateFont(), this);
    m_date->setObjectName(QStringLiteral("replyDateLabel"));
}

void RequestReplayTableViewCell::configure()
{
    if (!didReceivedReplayViewModel)
        return;
    const ReplayViewModel &vm = *didReceivedReplayViewModel;
    ui::RemoteImageLoader::shared().setImage(m_avatar, vm.avatarURL());
    m_admin->setText(Localization::shared().text(vm.isAdmin() ? "Admin" : "User"));
    setTextColor(m_admin, appColor(vm.isAdmin() ? AppColor::orange : AppColor::white));
    m_username->setText(vm.userName());
    m_message->setText(vm.body());
    m_date->setText(timeAgoDisplay(vm.date()));
    layoutEntry();
}

void RequestReplayTableViewCell::handleTapProfileImage()
{
    if (!didReceivedReplayViewModel)
        return;
    if (ProfileImageDelegate *target = delegate.get())
        target->didTapProfileImage(didReceivedReplayViewModel->profileUserId());
}

int RequestReplayTableViewCell::heightFor(const ReplayViewModel &viewModel, int width)
{
    LumoDoruduLabel probe(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(), style::kMessageFont(), 1);
    const QSize message = messageSize(probe.font(), viewModel.body(), width - textLeading() - style::kRowInset);
    const int textColumn = style::kRowInset + style::kReplyNameTop + style::kReplyNameHeight + style::kMessageTop
        + message.height() + style::kReplyDateTop + dateHeight() + style::kReplyBottom;
    const int pictureColumn = style::kRowInset + style::kReplyAvatarSize() + style::kAdminTop + adminHeight()
        + style::kReplyBottom;
    return std::max(textColumn, pictureColumn);
}

void RequestReplayTableViewCell::prepareForReuse()
{
    ui::TableViewCell::prepareForReuse();
    delegate = {};
    didReceivedReplayViewModel.reset();
}

void RequestReplayTableViewCell::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutEntry();
}

void RequestReplayTableViewCell::layoutEntry()
{
    auto place = [this](QWidget *w, int x, int y, int width, int height) {
        w->setGeometry(visualRect(this, QRect(x, y, width, height)));
    };
    // Texts start where the reading direction starts, whatever script they are written in.
    const Qt::Alignment natural = ui::readingStart(layoutDirection());
    m_username->setAlignment(natural | Qt::AlignVCenter);
    m_message->setAlignment(natural | Qt::AlignVCenter);
    m_date->setAlignment(natural | Qt::AlignVCenter);
    const int avatar = style::kReplyAvatarSize();
    place(m_avatar, style::kRowInset, style::kRowInset, avatar, avatar);
    const auto [tagX, tagWidth] = tagColumn(m_admin->sizeHint().width());
    place(m_admin, tagX, style::kRowInset + avatar + style::kAdminTop, tagWidth, adminHeight());
    const int x = textLeading();
    const int available = std::max(0, width() - x - style::kRowInset);
    const int nameY = style::kRowInset + style::kReplyNameTop;
    place(m_username, x, nameY, available, style::kReplyNameHeight);
    const QSize message = messageSize(m_message->font(), m_message->text(), available);
    const int messageY = nameY + style::kReplyNameHeight + style::kMessageTop;
    place(m_message, x, messageY, std::min(message.width(), available), message.height());
    place(m_date, x, messageY + message.height() + style::kReplyDateTop, available, dateHeight());
}

} // namespace lumo
