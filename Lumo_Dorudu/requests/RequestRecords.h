#pragma once

#include "core/json/JsonDecode.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// One page of title requests ("listRequests" and "myRequests"). Every field is optional; a value
/// of the wrong JSON type fails the whole page.
struct Request {
    struct RequestData {
        /// The writer of a request or a reply.
        struct RequestUser {
            std::optional<QString> nicename;
            std::optional<qint64> gender;
            std::optional<QString> profileimg;
            std::optional<qint64> id;
            std::optional<QString> user_img;
            std::optional<QString> user_img_full;
            std::optional<qint64> is_admin;
            static RequestUser decode(json::Reader &r);
        };
        struct RequestReply {
            std::optional<qint64> reply_id;
            std::optional<qint64> reply_request_id;
            std::optional<qint64> reply_user;
            std::optional<QString> reply_body;
            std::optional<qint64> reply_seen;
            std::optional<QString> created_at;
            std::optional<QString> updated_at;
            std::optional<RequestUser> user;
            static RequestReply decode(json::Reader &r);
        };

        std::optional<qint64> id;
        std::optional<qint64> userid;
        std::optional<QString> title;
        std::optional<QString> imdb;
        std::optional<QString> descr;
        std::optional<QString> adddate;
        std::optional<qint64> status;
        std::optional<qint64> finalid;
        std::optional<QString> submitdate;
        std::optional<QString> playerid;
        std::optional<QString> cposter;
        std::optional<QString> lastupdate;
        std::optional<QString> remark;
        std::optional<RequestUser> user;
        std::optional<std::vector<RequestReply>> reply;
        static RequestData decode(json::Reader &r);
    };

    std::optional<qint64> current_page;
    std::optional<std::vector<RequestData>> data;
    std::optional<QString> first_page_url;
    std::optional<qint64> from;
    std::optional<qint64> last_page;
    std::optional<QString> last_page_url;
    std::optional<QString> next_page_url;
    std::optional<QString> path;
    std::optional<qint64> per_page;
    std::optional<qint64> to;
    std::optional<qint64> total;
    static Request decode(json::Reader &r);
};

/// The answer to adding a request.
struct ResponseAddRequest {
    std::optional<QString> code;
    std::optional<QString> message;
    static ResponseAddRequest decode(json::Reader &r);
};

/// The answer to adding a reply: the new reply, ready to append to a thread.
struct AddRequestReplay {
    std::optional<QString> code;
    std::optional<QString> message;
    std::optional<qint64> id;
    std::optional<Request::RequestData::RequestReply> reply;
    static AddRequestReplay decode(json::Reader &r);
};

/// A title-request action failed when its "code" holds "error" (case-sensitive); no code passes.
bool requestActionFailed(const std::optional<QString> &code);

} // namespace lumo
