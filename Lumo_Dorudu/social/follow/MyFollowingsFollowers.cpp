/*
 * Converts follow relations to and from JSON, and the list type to and from its title. Each decode
 * reads every key through json::Reader into an optional field, and the user summaries and the
 * relation array nest inside. Encode writes back only the fields that hold a value, so a decoded
 * reply encodes with the same keys, minus the absent ones.
 */
#include "social/follow/MyFollowingsFollowers.h"

#include <QtCore/QJsonArray>

namespace lumo {

namespace {

// An absent value writes no key at all, not a JSON null.
template<class T>
void put(QJsonObject &object, const char *key, const std::optional<T> &value)
{
    if (value)
        object.insert(QLatin1StringView(key), QJsonValue(*value));
}

// A nested user summary is written as its own object through its encode.
void put(QJsonObject &object, const char *key, const std::optional<MyFollowingsFollowers::MyFollowingData::Follwing> &value)
{
    if (value)
        object.insert(QLatin1StringView(key), value->encode());
}

} // namespace

using Relation = MyFollowingsFollowers::MyFollowingData;

QString rawValue(FollowingFollwersType type)
{
    // Any value other than following maps to "Followers".
    return type == FollowingFollwersType::following ? QStringLiteral("Followings") : QStringLiteral("Followers");
}

std::optional<FollowingFollwersType> followingFollwersTypeFromRawValue(const QString &raw)
{
    // Matches exactly, case included, so "followers" in lower case gives nothing.
    for (FollowingFollwersType type : {FollowingFollwersType::following, FollowingFollwersType::followers}) {
        if (rawValue(type) == raw)
            return type;
    }
    return std::nullopt;
}

Relation::Follwing Relation::Follwing::decode(json::Reader &r)
{
    Follwing user;
    r.read(user.id, "id");
    r.read(user.nicename, "nicename");
    r.read(user.gender, "gender");
    r.read(user.profileimg, "profileimg");
    r.read(user.user_img, "user_img");
    return user;
}

QJsonObject Relation::Follwing::encode() const
{
    QJsonObject out;
    put(out, "id", id);
    put(out, "nicename", nicename);
    put(out, "gender", gender);
    put(out, "profileimg", profileimg);
    put(out, "user_img", user_img);
    return out;
}

Relation Relation::decode(json::Reader &r)
{
    MyFollowingData relation;
    r.read(relation.f_id, "f_id");
    r.read(relation.f_user_id, "f_user_id");
    r.read(relation.f_following_id, "f_following_id");
    r.read(relation.f_following, "f_following");
    r.read(relation.f_user, "f_user");
    r.read(relation.created_at, "created_at");
    r.read(relation.updated_at, "updated_at");
    return relation;
}

QJsonObject Relation::encode() const
{
    QJsonObject out;
    put(out, "f_id", f_id);
    put(out, "f_user_id", f_user_id);
    put(out, "f_following_id", f_following_id);
    put(out, "f_following", f_following);
    put(out, "f_user", f_user);
    put(out, "created_at", created_at);
    put(out, "updated_at", updated_at);
    return out;
}

MyFollowingsFollowers MyFollowingsFollowers::decode(json::Reader &r)
{
    MyFollowingsFollowers page;
    // A missing "data" key leaves data unset, which is not the same as an empty array.
    r.read(page.data, "data");
    r.read(page.next_page_url, "next_page_url");
    return page;
}

QJsonObject MyFollowingsFollowers::encode() const
{
    QJsonObject out;
    // With data unset no "data" key is written; an empty vector writes an empty array.
    if (data) {
        QJsonArray relations;
        for (const MyFollowingData &relation : *data)
            relations.append(relation.encode());
        out.insert(QStringLiteral("data"), relations);
    }
    put(out, "next_page_url", next_page_url);
    return out;
}

} // namespace lumo
