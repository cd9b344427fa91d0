#pragma once

#include "core/json/JsonDecode.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// One page of the viewer's conversations ("getMyMessages"), each room summarised by the other
/// user and the latest message. Every field is optional; a value of the wrong JSON type fails the
/// whole page. Texts, dates included, are held exactly as sent.
struct SocialMessageRooms {
    struct Message {
        std::optional<qint64> message_from;
        std::optional<QString> profileimg;
        std::optional<QString> nicename;
        std::optional<QString> message_body;
        std::optional<qint64> message_seen;
        std::optional<QString> message_seen_date;
        std::optional<QString> created_at;
        std::optional<QString> max_created_at;
        static Message decode(json::Reader &r);
        /// The same keys back, absent fields left out.
        QJsonObject toJson() const;
    };

    std::optional<qint64> current_page;
    std::optional<std::vector<Message>> data;
    std::optional<QString> next_page_url;
    static SocialMessageRooms decode(json::Reader &r);
    QJsonObject toJson() const;
};

/// One page of the conversation with one other user ("getSingleMessage"), newest message first.
struct SocialMessageRoom {
    struct MessageContent {
        /// The sender ("from") or the receiver ("to") of a message.
        struct Participant {
            std::optional<qint64> id;
            std::optional<QString> profileimg;
            std::optional<QString> nicename;
            static Participant decode(json::Reader &r);
        };
        using From = Participant;
        using To = Participant;

        std::optional<qint64> id;
        std::optional<QString> message_body;
        std::optional<QString> created_at;
        std::optional<From> from;
        std::optional<To> to;
        static MessageContent decode(json::Reader &r);
    };

    std::optional<qint64> current_page;
    std::optional<std::vector<MessageContent>> data;
    std::optional<QString> next_page_url;
    static SocialMessageRoom decode(json::Reader &r);
};

} // namespace lumo
