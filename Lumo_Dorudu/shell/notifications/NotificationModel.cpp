#include "shell/notifications/NotificationModel.h"

namespace lumo {

NotificationModel::NotificationData::NotificationInfo NotificationModel::NotificationData::NotificationInfo::decode(
    json::Reader &r)
{
    NotificationInfo info;
    r.read(info.title, "title");
    r.read(info.poster, "poster");
    return info;
}

NotificationModel::NotificationData NotificationModel::NotificationData::decode(json::Reader &r)
{
    NotificationData d;
    r.read(d.notify_id, "notify_id");
    r.read(d.notify_type, "notify_type");
    r.read(d.notify_item, "notify_item");
    r.read(d.notify_title, "notify_title");
    r.read(d.notify_body, "notify_body");
    r.read(d.notify_created, "notify_created");
    r.read(d.notify_data, "notify_data");
    return d;
}

NotificationModel NotificationModel::decode(json::Reader &r)
{
    NotificationModel m;
    r.read(m.current_page, "current_page");
    r.read(m.data, "data");
    r.read(m.next_page_url, "next_page_url");
    return m;
}

} // namespace lumo
