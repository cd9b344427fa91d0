#include "requests/RequestRecords.h"

#include "core/network/ActionReply.h"

namespace lumo {

Request::RequestData::RequestUser Request::RequestData::RequestUser::decode(json::Reader &r)
{
    RequestUser u;
    r.read(u.nicename, "nicename");
    r.read(u.gender, "gender");
    r.read(u.profileimg, "profileimg");
    r.read(u.id, "id");
    r.read(u.user_img, "user_img");
    r.read(u.user_img_full, "user_img_full");
    r.read(u.is_admin, "is_admin");
    return u;
}

Request::RequestData::RequestReply Request::RequestData::RequestReply::decode(json::Reader &r)
{
    RequestReply reply;
    r.read(reply.reply_id, "reply_id");
    r.read(reply.reply_request_id, "reply_request_id");
    r.read(reply.reply_user, "reply_user");
    r.read(reply.reply_body, "reply_body");
    r.read(reply.reply_seen, "reply_seen");
    r.read(reply.created_at, "created_at");
    r.read(reply.updated_at, "updated_at");
    r.read(reply.user, "user");
    return reply;
}

Request::RequestData Request::RequestData::decode(json::Reader &r)
{
    RequestData d;
    r.read(d.id, "id");
    r.read(d.userid, "userid");
    r.read(d.title, "title");
    r.read(d.imdb, "imdb");
    r.read(d.descr, "descr");
    r.read(d.adddate, "adddate");
    r.read(d.status, "status");
    r.read(d.finalid, "finalid");
    r.read(d.submitdate, "submitdate");
    r.read(d.playerid, "playerid");
    r.read(d.cposter, "cposter");
    r.read(d.lastupdate, "lastupdate");
    r.read(d.remark, "remark");
    r.read(d.user, "user");
    r.read(d.reply, "reply");
    return d;
}

Request Request::decode(json::Reader &r)
{
    Request page;
    r.read(page.current_page, "current_page");
    r.read(page.data, "data");
    r.read(page.first_page_url, "first_page_url");
    r.read(page.from, "from");
    r.read(page.last_page, "last_page");
    r.read(page.last_page_url, "last_page_url");
    r.read(page.next_page_url, "next_page_url");
    r.read(page.path, "path");
    r.read(page.per_page, "per_page");
    r.read(page.to, "to");
    r.read(page.total, "total");
    return page;
}

ResponseAddRequest ResponseAddRequest::decode(json::Reader &r)
{
    ResponseAddRequest response;
    r.read(response.code, "code");
    r.read(response.message, "message");
    return response;
}

AddRequestReplay AddRequestReplay::decode(json::Reader &r)
{
    AddRequestReplay added;
    r.read(added.code, "code");
    r.read(added.message, "message");
    r.read(added.id, "id");
    r.read(added.reply, "reply");
    return added;
}

bool requestActionFailed(const std::optional<QString> &code)
{
    return isRefusalCode(code);
}

} // namespace lumo
