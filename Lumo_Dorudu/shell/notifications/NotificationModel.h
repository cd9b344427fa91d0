#pragma once

#include "core/json/JsonDecode.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// One page of the viewer's notifications ("getNotify"). Every field is optional; a value of the
/// wrong JSON type fails the whole page.
struct NotificationModel {
    struct NotificationData {
        /// The title a notification is about.
        struct NotificationInfo {
            std::optional<QString> title;
            std::optional<QString> poster;
            static NotificationInfo decode(json::Reader &r);
        };

        std::optional<qint64> notify_id;
        /// "movie" or "social".
        std::optional<QString> notify_type;
        /// For "movie": the title id as decimal digits.
        std::optional<QString> notify_item;
        std::optional<QString> notify_title;
        std::optional<QString> notify_body;
        /// "yyyy-MM-dd HH:mm:ss".
        std::optional<QString> notify_created;
        std::optional<NotificationInfo> notify_data;
        static NotificationData decode(json::Reader &r);
    };

    std::optional<qint64> current_page;
    std::optional<std::vector<NotificationData>> data;
    std::optional<QString> next_page_url;
    static NotificationModel decode(json::Reader &r);
};

} // namespace lumo
