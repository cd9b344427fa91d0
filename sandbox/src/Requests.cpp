// Title requests and their reply threads.
#include "Service.h"

#include <httplib.h>

namespace sandbox {

namespace {

QJsonObject requestUser(Call &call, std::int64_t id)
{
    auto u = call.db().one("SELECT id, nicename, gender, image, is_admin FROM users WHERE id = ?", {id});
    if (!u)
        return {};
    const QString image = call.media(QStringLiteral("people/person-%1.jpg").arg(u->i(3)));
    return QJsonObject{{"nicename", u->s(1)},
                       {"gender", qint64(u->i(2))},
                       {"profileimg", image},
                       {"id", qint64(u->i(0))},
                       {"user_img", image},
                       {"user_img_full", image},
                       {"is_admin", qint64(u->i(4))}};
}

QJsonObject replyOf(Call &call, const Row &r)
{
    // Columns: id, request_id, user_id, body, seen, created
    return QJsonObject{{"reply_id", qint64(r.i(0))},
                       {"reply_request_id", qint64(r.i(1))},
                       {"reply_user", qint64(r.i(2))},
                       {"reply_body", r.s(3)},
                       {"reply_seen", qint64(r.i(4))},
                       {"created_at", r.s(5)},
                       {"updated_at", r.s(5)},
                       {"user", requestUser(call, r.i(2))}};
}

QJsonObject requestOf(Call &call, const Row &q)
{
    // Columns: id, user_id, title, imdb, descr, status, adddate, lastupdate
    QJsonArray replies;
    for (const Row &r : call.db().rows("SELECT id, request_id, user_id, body, seen, created FROM request_replies "
                                       "WHERE request_id = ? ORDER BY id",
                                       {q.i(0)}))
        replies.append(replyOf(call, r));
    return QJsonObject{{"id", qint64(q.i(0))},
                       {"userid", qint64(q.i(1))},
                       {"title", q.s(2)},
                       {"imdb", q.s(3)},
                       {"descr", q.s(4)},
                       {"adddate", q.s(6)},
                       {"status", qint64(q.i(5))},
                       {"finalid", 0},
                       {"submitdate", q.s(6)},
                       {"playerid", QJsonValue()},
                       {"cposter", QJsonValue()},
                       {"lastupdate", q.s(7)},
                       {"remark", QJsonValue()},
                       {"user", requestUser(call, q.i(1))},
                       {"reply", replies}};
}

QJsonValue requestPage(Call &call, bool mine)
{
    const std::int64_t page = call.page();
    const char *sql = mine ? "SELECT id, user_id, title, imdb, descr, status, adddate, lastupdate FROM requests "
                             "WHERE user_id = ? ORDER BY id DESC"
                           : "SELECT id, user_id, title, imdb, descr, status, adddate, lastupdate FROM requests "
                             "ORDER BY id DESC";
    const auto rows = mine ? call.db().rows(sql, {*call.viewer}) : call.db().rows(sql);
    QJsonArray all;
    constexpr int perPage = 10;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const bool onPage = std::int64_t(k) >= (page - 1) * perPage && std::int64_t(k) < page * perPage;
        all.append(onPage ? QJsonValue(requestOf(call, rows[k])) : QJsonValue());
    }
    return pageOf(call, all, page, perPage, true);
}

} // namespace

void registerRequests(httplib::Server &server, Service &service)
{
    route(server, service, "GET", "new_system/api/v1/listRequests", Login::Optional,
          [](Call &call) { return requestPage(call, false); });
    route(server, service, "GET", "new_system/api/v1/myRequests", Login::Required,
          [](Call &call) { return requestPage(call, true); });

    route(server, service, "POST", "new_system/api/v1/request", Login::Required, [](Call &call) -> QJsonValue {
        const QString describe = call.requiredText("describe");
        const QString now = nowText();
        call.db().run("INSERT INTO requests(user_id, title, imdb, descr, dev_id, status, adddate, lastupdate) "
                      "VALUES(?,?,?,?,?,0,?,?)",
                      {*call.viewer, call.text("title"), call.text("imdb"), describe, call.text("dev_id"), now, now});
        return done(QStringLiteral("Your request was sent."));
    });

    route(server, service, "POST", "new_system/api/v1/reply", Login::Required, [](Call &call) -> QJsonValue {
        const std::int64_t requestId = call.integer("request_id");
        const QString body = call.requiredText("reply_body");
        if (!call.db().one("SELECT id FROM requests WHERE id = ?", {requestId}))
            throw ApiError{404, QStringLiteral("No request with the id %1.").arg(requestId)};
        const QString now = nowText();
        const std::int64_t id = call.db().run(
            "INSERT INTO request_replies(request_id, user_id, body, created) VALUES(?,?,?,?)",
            {requestId, *call.viewer, body, now});
        call.db().run("UPDATE requests SET lastupdate = ? WHERE id = ?", {now, requestId});
        auto row = call.db().one("SELECT id, request_id, user_id, body, seen, created FROM request_replies WHERE id = ?",
                                 {id});
        QJsonObject out = done(QStringLiteral("Your reply was added."));
        out.insert("id", qint64(id));
        out.insert("reply", replyOf(call, *row));
        return out;
    });
}

} // namespace sandbox
