#pragma once

#include "platform/ui/lists/TableView.h"
#include "social/messages/MessageViewModels.h"

#include <QtCore/QRect>

#include <optional>

namespace lumo {

class LumoDoruduImageView;

/// Where the parts of one chat row go, laid out left to right (mirrored for right-to-left).
struct ChatBubbleLayout {
    QRect name;
    QRect bubble;
    QRect text;
    QRect age;
    QRect avatar;
    /// The viewer's own message: trailing side, orange, the tail at its trailing bottom corner.
    bool own = false;
    int height = 0;

    static ChatBubbleLayout make(const MessageSocial &message, bool own, int width);
};

/// One message of the chat: the band above it, the sender's name in blue, the tailed bubble with
/// the text (orange for the viewer's own, grey for the partner's), the age below and the avatar
/// beside the bubble's foot.
class ChatMessageCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit ChatMessageCell(QWidget *parent = nullptr);

    void setMessage(const std::optional<MessageSocial> &message);
    const std::optional<MessageSocial> &message() const { return m_message; }
    /// The layout as painted, in the row's own (visual) coordinates.
    ChatBubbleLayout visualLayout() const;

    LumoDoruduImageView *avatarView = nullptr;

    int heightForWidth(int width) const override;
    void prepareForReuse() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::optional<MessageSocial> m_message;
    bool m_own = false;
};

} // namespace lumo
