/*
 * Reads the two message page replies and writes the room list back out. Each decode reads every
 * key through json::Reader into an optional field. Inside them nest the room summaries, the
 * message contents and each message's from and to participants. toJson writes only the fields that
 * hold a value, with the rooms as an array. Only the room list and its rooms can be written back;
 * a single conversation page is read only.
 */
#include "social/messages/MessageRecords.h"

namespace lumo {

namespace {

template <class T>
void put(QJsonObject &object, const char *key, const std::optional<T> &value)
{
    // An unset field writes no key, not a JSON null.
    if (value)
        object.insert(QLatin1String(key), *value);
}

} // namespace

SocialMessageRooms::Message SocialMessageRooms::Message::decode(json::Reader &r)
{
    Message m;
    r.read(m.message_from, "message_from");
    r.read(m.profileimg, "profileimg");
    r.read(m.nicename, "nicename");
    r.read(m.message_body, "message_body");
    r.read(m.message_seen, "message_seen");
    r.read(m.message_seen_date, "message_seen_date");
    r.read(m.created_at, "created_at");
    r.read(m.max_created_at, "max_created_at");
    return m;
}

QJsonObject SocialMessageRooms::Message::toJson() const
{
    QJsonObject o;
    put(o, "message_from", message_from);
    put(o, "profileimg", profileimg);
    put(o, "nicename", nicename);
    put(o, "message_body", message_body);
    put(o, "message_seen", message_seen);
    put(o, "message_seen_date", message_seen_date);
    put(o, "created_at", created_at);
    put(o, "max_created_at", max_created_at);
    return o;
}

SocialMessageRooms SocialMessageRooms::decode(json::Reader &r)
{
    SocialMessageRooms page;
    r.read(page.current_page, "current_page");
    r.read(page.data, "data");
    r.read(page.next_page_url, "next_page_url");
    return page;
}

QJsonObject SocialMessageRooms::toJson() const
{
    QJsonObject o;
    put(o, "current_page", current_page);
    // With data unset no "data" key is written; an empty list writes an empty array.
    if (data) {
        QJsonArray rooms;
        for (const Message &m : *data)
            rooms.append(m.toJson());
        o.insert(QLatin1String("data"), rooms);
    }
    put(o, "next_page_url", next_page_url);
    return o;
}

SocialMessageRoom::MessageContent::Participant SocialMessageRoom::MessageContent::Participant::decode(json::Reader &r)
{
    Participant p;
    r.read(p.id, "id");
    r.read(p.profileimg, "profileimg");
    r.read(p.nicename, "nicename");
    return p;
}

SocialMessageRoom::MessageContent SocialMessageRoom::MessageContent::decode(json::Reader &r)
{
    MessageContent m;
    r.read(m.id, "id");
    r.read(m.message_body, "message_body");
    r.read(m.created_at, "created_at");
    // The "from" and "to" objects both decode as a Participant with id, picture and name.
    r.read(m.from, "from");
    r.read(m.to, "to");
    return m;
}

// A page of the same shape as the room list, holding messages instead of room summaries.
SocialMessageRoom SocialMessageRoom::decode(json::Reader &r)
{
    SocialMessageRoom page;
    r.read(page.current_page, "current_page");
    r.read(page.data, "data");
    r.read(page.next_page_url, "next_page_url");
    return page;
}

} // namespace lumo
