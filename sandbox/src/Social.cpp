// The social wall, profiles, follows, likes, comments, post upload and private messages.
#include "Multipart.h"
#include "Push.h"
#include "Service.h"

#include <httplib.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace sandbox {

namespace {

constexpr const char *kPostColumns = "id, user_id, type, content, body, viewed, created, updated";

QJsonObject wallUser(Call &call, std::int64_t id)
{
    auto u = call.db().one("SELECT id, nicename, image, gender FROM users WHERE id = ?", {id});
    if (!u)
        return {};
    const QString image = call.media(QStringLiteral("people/person-%1.jpg").arg(u->i(2)));
    return QJsonObject{{"id", qint64(u->i(0))}, {"nicename", u->s(1)}, {"profileimg", image}, {"user_img", image}};
}

QJsonObject followUser(Call &call, std::int64_t id)
{
    QJsonObject user = wallUser(call, id);
    if (auto u = call.db().one("SELECT gender FROM users WHERE id = ?", {id}))
        user.insert("gender", qint64(u->i(0)));
    return user;
}

QJsonObject wallComment(Call &call, const Row &c)
{
    // Columns: id, post_id, user_id, body, created
    return QJsonObject{{"sc_id", qint64(c.i(0))},
                       {"sc_body", c.s(3)},
                       {"sc_enable", 1},
                       {"created_at", c.s(4)},
                       {"updated_at", c.s(4)},
                       {"user", wallUser(call, c.i(2))}};
}

QJsonObject wallPost(Call &call, const Row &p, bool profileKeys)
{
    const std::int64_t id = p.i(0);
    QJsonArray comments;
    for (const Row &c : call.db().rows("SELECT id, post_id, user_id, body, created FROM post_comments "
                                       "WHERE post_id = ? ORDER BY id",
                                       {id}))
        comments.append(wallComment(call, c));
    QJsonArray likes;
    bool liked = false;
    for (const Row &l : call.db().rows("SELECT id, user_id, created FROM post_likes WHERE post_id = ? ORDER BY id",
                                       {id})) {
        liked = liked || (call.viewer && *call.viewer == l.i(1));
        likes.append(QJsonObject{{"sl_id", qint64(l.i(0))},
                                 {"created_at", l.s(2)},
                                 {"updated_at", l.s(2)},
                                 {"user", wallUser(call, l.i(1))}});
    }
    // A profile's posts name their time stamps in camel case, the wall's in snake case.
    return QJsonObject{{"s_id", qint64(id)},
                       {"s_type", p.s(2)},
                       {"s_content", call.media(p.s(3))},
                       {"s_body", p.s(4)},
                       {"s_viewed", qint64(p.i(5))},
                       {profileKeys ? "createdAt" : "created_at", p.s(6)},
                       {profileKeys ? "updatedAt" : "updated_at", p.s(7)},
                       {"s_liked", liked ? 1 : 0},
                       {"s_comments", qint64(comments.size())},
                       {"s_likes", qint64(likes.size())},
                       {"is_mine", call.viewer && *call.viewer == p.i(1) ? 1 : 0},
                       {"user", wallUser(call, p.i(1))},
                       {"comments", comments},
                       {"likes", likes}};
}

Row postOrThrow(Call &call, std::int64_t id)
{
    auto row = call.db().one((std::string("SELECT ") + kPostColumns + " FROM posts WHERE id = ? AND deleted = 0").c_str(),
                             {id});
    if (!row)
        throw ApiError{404, QStringLiteral("No post with the id %1.").arg(id)};
    return *row;
}

void userOrThrow(Call &call, std::int64_t id)
{
    if (!call.db().one("SELECT id FROM users WHERE id = ?", {id}))
        throw ApiError{404, QStringLiteral("No user with the id %1.").arg(id)};
}

QJsonArray relations(Call &call, const char *where, std::int64_t id)
{
    QJsonArray out;
    for (const Row &f : call.db().rows((std::string("SELECT id, user_id, following_id, created FROM follows WHERE ")
                                        + where + " = ? ORDER BY id")
                                           .c_str(),
                                       {id}))
        out.append(QJsonObject{{"f_id", qint64(f.i(0))},
                               {"f_user_id", qint64(f.i(1))},
                               {"f_following_id", qint64(f.i(2))},
                               {"f_following", followUser(call, f.i(2))},
                               {"f_user", followUser(call, f.i(1))},
                               {"created_at", f.s(3)},
                               {"updated_at", f.s(3)}});
    return out;
}

QJsonObject messageUser(Call &call, std::int64_t id)
{
    auto u = call.db().one("SELECT id, nicename, image FROM users WHERE id = ?", {id});
    if (!u)
        return {};
    return QJsonObject{{"id", qint64(u->i(0))},
                       {"profileimg", call.media(QStringLiteral("people/person-%1.jpg").arg(u->i(2)))},
                       {"nicename", u->s(1)}};
}

} // namespace

void registerSocial(httplib::Server &server, Service &service)
{
    route(server, service, "GET", "new_system/api/v1/listSocials", Login::Optional, [](Call &call) -> QJsonValue {
        const std::int64_t page = call.page();
        QJsonArray all;
        const auto rows = call.db().rows(
            (std::string("SELECT ") + kPostColumns + " FROM posts WHERE deleted = 0 ORDER BY created DESC, id DESC")
                .c_str());
        constexpr int perPage = 10;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const bool onPage = std::int64_t(k) >= (page - 1) * perPage && std::int64_t(k) < page * perPage;
            all.append(onPage ? QJsonValue(wallPost(call, rows[k], false)) : QJsonValue());
        }
        return pageOf(call, all, page, perPage);
    });

    route(server, service, "GET", "new_system/api/v1/social/profile", Login::Optional, [](Call &call) -> QJsonValue {
        const std::int64_t id = call.integer("id");
        const std::int64_t page = call.page();
        userOrThrow(call, id);
        const auto user = wallUser(call, id);
        QJsonArray all;
        for (const Row &p : call.db().rows((std::string("SELECT ") + kPostColumns
                                            + " FROM posts WHERE user_id = ? AND deleted = 0 ORDER BY id DESC")
                                               .c_str(),
                                           {id}))
            all.append(wallPost(call, p, true));
        const QJsonObject posts = pageOf(call, all, page, 10);
        const bool followed = call.viewer
                              && call.db().one("SELECT id FROM follows WHERE user_id = ? AND following_id = ?",
                                               {*call.viewer, id});
        return QJsonObject{
            {"id", qint64(id)},
            {"isFollowed", followed ? 1 : 0},
            {"followers_count", qint64(call.db().count("SELECT COUNT(*) FROM follows WHERE following_id = ?", {id}))},
            {"following_count", qint64(call.db().count("SELECT COUNT(*) FROM follows WHERE user_id = ?", {id}))},
            {"posts_count", qint64(all.size())},
            {"user_img", user.value("user_img")},
            {"nicename", user.value("nicename")},
            {"posts", QJsonObject{{"data", posts.value("data")}, {"next_page_url", posts.value("next_page_url")}}},
            {"followers", relations(call, "following_id", id)},
            {"following", relations(call, "user_id", id)}};
    });

    route(server, service, "POST", "new_system/api/v1/social/addLike", Login::Required, [](Call &call) -> QJsonValue {
        const Row post = postOrThrow(call, call.integer("sl_social_id"));
        const std::int64_t like = call.integer("sl_like");
        if (like != 0 && like != 1)
            throw ApiError{422, QStringLiteral("The selected sl_like is invalid.")};
        if (like)
            call.db().run("INSERT OR IGNORE INTO post_likes(post_id, user_id, created) VALUES(?,?,?)",
                          {post.i(0), *call.viewer, nowText()});
        else
            call.db().run("DELETE FROM post_likes WHERE post_id = ? AND user_id = ?", {post.i(0), *call.viewer});
        return done(like ? QStringLiteral("Liked.") : QStringLiteral("Like removed."));
    });

    route(server, service, "POST", "new_system/api/v1/social/addComment", Login::Required,
          [](Call &call) -> QJsonValue {
              const Row post = postOrThrow(call, call.integer("sc_social_id"));
              const QString body = call.requiredText("sc_body");
              const QString now = nowText();
              const std::int64_t id = call.db().run(
                  "INSERT INTO post_comments(post_id, user_id, body, created) VALUES(?,?,?,?)",
                  {post.i(0), *call.viewer, body, now});
              QJsonObject out = done(QStringLiteral("Your comment was added."));
              out.insert("comment", QJsonObject{{"sc_id", qint64(id)},
                                                {"sc_user_id", qint64(*call.viewer)},
                                                {"sc_social_id", qint64(post.i(0))},
                                                {"sc_body", body},
                                                {"created_at", now},
                                                {"updated_at", now},
                                                {"user", wallUser(call, *call.viewer)}});
              return out;
          });

    route(server, service, "POST", "new_system/api/v1/social/reportSocial", Login::Required,
          [](Call &call) -> QJsonValue {
              const Row post = postOrThrow(call, call.integer("s_id"));
              call.db().run("INSERT INTO reports(kind, item_id, user_id, created) VALUES('post',?,?,?)",
                            {post.i(0), *call.viewer, nowText()});
              call.db().run("UPDATE posts SET reported = reported + 1 WHERE id = ?", {post.i(0)});
              return done(QStringLiteral("Thank you, the post was reported."));
          });

    route(server, service, "POST", "new_system/api/v1/social/deleteSocial", Login::Required,
          [](Call &call) -> QJsonValue {
              const Row post = postOrThrow(call, call.integer("id"));
              if (post.i(1) != *call.viewer)
                  throw ApiError{403, QStringLiteral("You can only delete your own posts.")};
              call.db().run("UPDATE posts SET deleted = 1 WHERE id = ?", {post.i(0)});
              return done(QStringLiteral("The post was deleted."));
          });

    route(server, service, "POST", "new_system/api/v1/social/following_action", Login::Required,
          [](Call &call) -> QJsonValue {
              const QString action = call.text("action");
              if (action != QLatin1String("follow") && action != QLatin1String("unfollow"))
                  throw ApiError{422, QStringLiteral("The selected action is invalid.")};
              const std::int64_t other = call.integer("followed");
              userOrThrow(call, other);
              if (other == *call.viewer)
                  throw ApiError{422, QStringLiteral("You cannot follow yourself.")};
              if (action == QLatin1String("follow"))
                  call.db().run("INSERT OR IGNORE INTO follows(user_id, following_id, created) VALUES(?,?,?)",
                                {*call.viewer, other, nowText()});
              else
                  call.db().run("DELETE FROM follows WHERE user_id = ? AND following_id = ?", {*call.viewer, other});
              return done(action == QLatin1String("follow") ? QStringLiteral("Followed.")
                                                              : QStringLiteral("Unfollowed."));
          });

    route(server, service, "GET", "new_system/api/v1/social/getMyMessages", Login::Required,
          [](Call &call) -> QJsonValue {
              const std::int64_t me = *call.viewer;
              const std::int64_t page = call.page();
              QJsonArray all;
              // One room per partner, newest conversation first.
              for (const Row &r : call.db().rows(
                       "SELECT CASE WHEN from_id = ?1 THEN to_id ELSE from_id END AS other, MAX(id), MAX(created) "
                       "FROM messages WHERE from_id = ?1 OR to_id = ?1 GROUP BY other ORDER BY MAX(id) DESC",
                       {me})) {
                  auto last = call.db().one("SELECT body, seen, seen_date, created FROM messages WHERE id = ?",
                                            {r.i(1)});
                  const QJsonObject other = messageUser(call, r.i(0));
                  all.append(QJsonObject{{"message_from", qint64(r.i(0))},
                                         {"profileimg", other.value("profileimg")},
                                         {"nicename", other.value("nicename")},
                                         {"message_body", last->s(0)},
                                         {"message_seen", qint64(last->i(1))},
                                         {"message_seen_date", textOrNull(last->s(2))},
                                         {"created_at", last->s(3)},
                                         {"max_created_at", r.s(2)}});
              }
              return pageOf(call, all, page, 15);
          });

    route(server, service, "GET", "new_system/api/v1/social/getSingleMessage", Login::Required,
          [](Call &call) -> QJsonValue {
              const std::int64_t me = *call.viewer;
              const std::int64_t other = call.integer("message_from");
              const std::int64_t page = call.page();
              userOrThrow(call, other);
              call.db().run("UPDATE messages SET seen = 1, seen_date = ? WHERE from_id = ? AND to_id = ? AND seen = 0",
                            {nowText(), other, me});
              QJsonArray all;
              // Newest first: page 1 holds the latest messages.
              for (const Row &m : call.db().rows("SELECT id, from_id, to_id, body, created FROM messages "
                                                 "WHERE (from_id = ?1 AND to_id = ?2) OR (from_id = ?2 AND to_id = ?1) "
                                                 "ORDER BY id DESC",
                                                 {me, other}))
                  all.append(QJsonObject{{"id", qint64(m.i(0))},
                                         {"message_body", m.s(3)},
                                         {"created_at", m.s(4)},
                                         {"from", messageUser(call, m.i(1))},
                                         {"to", messageUser(call, m.i(2))}});
              return pageOf(call, all, page, 20);
          });

    route(server, service, "POST", "new_system/api/v1/social/sendMessage", Login::Required,
          [](Call &call) -> QJsonValue {
              const std::int64_t to = call.integer("message_to");
              userOrThrow(call, to);
              const QString body = call.requiredText("message_body");
              if (to == *call.viewer)
                  throw ApiError{422, QStringLiteral("You cannot send a message to yourself.")};
              call.db().run("INSERT INTO messages(from_id, to_id, body, created) VALUES(?,?,?,?)",
                            {*call.viewer, to, body, nowText()});
              const QString sender = wallUser(call, *call.viewer).value("nicename").toString();
              for (const Row &t : call.db().rows("SELECT token FROM push_tokens WHERE user_id = ?", {to}))
                  call.service.push->send(t.s(0), QJsonObject{{"title", sender},
                                                              {"body", body},
                                                              {"type", "message"},
                                                              {"item", QString::number(*call.viewer)}});
              return done(QStringLiteral("Message sent."));
          });

    route(server, service, "POST", "new_system/api/v1/addSocialPost", Login::Required, [](Call &call) -> QJsonValue {
        FormPart media;
        std::string body;
        bool hasMedia = false;
        auto parts = call.form.empty() ? parseMultipart(call.req.get_header_value("Content-Type"), call.body)
                                       : call.form;
        if (auto it = parts.find("s_content"); it != parts.end()) {
            media = it->second;
            hasMedia = true;
        }
        if (auto it = parts.find("s_body"); it != parts.end())
            body = it->second.content;
        if (!hasMedia || media.content.empty())
            throw ApiError{422, QStringLiteral("The s_content field is required.")};
        const bool video = media.contentType.rfind("video/", 0) == 0
                           || QString::fromStdString(media.filename).endsWith(QLatin1String(".mp4"));
        const QString now = nowText();
        Db::Tx tx(call.db());
        const std::int64_t id = call.db().run(
            "INSERT INTO posts(user_id, type, content, body, viewed, created, updated) VALUES(?,?,'',?,0,?,?)",
            {*call.viewer, video ? QStringLiteral("video") : QStringLiteral("image"), QString::fromStdString(body), now,
             now});
        const QString relative = QStringLiteral("uploads/post-%1.%2").arg(id).arg(video ? "mp4" : "jpeg");
        // Uploads belong to this instance's data, not to the sample media it may share with others.
        QDir().mkpath(call.service.config.dataDir + QStringLiteral("/uploads"));
        QFile out(call.service.config.dataDir + QLatin1Char('/') + relative);
        if (!out.open(QIODevice::WriteOnly)
            || out.write(media.content.data(), qint64(media.content.size())) != qint64(media.content.size()))
            throw std::runtime_error("cannot store upload " + out.fileName().toStdString());
        out.close();
        call.db().run("UPDATE posts SET content = ? WHERE id = ?", {relative, id});
        tx.commit();
        QJsonObject reply = done(QStringLiteral("Your post was published."));
        reply.insert("id", qint64(id));
        return reply;
    });
}

} // namespace sandbox
