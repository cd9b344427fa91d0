// What a viewer does with titles: media information, favourites, history, comments, reports,
// and the notification list.
#include "Titles.h"

#include <httplib.h>

namespace sandbox {

namespace {

constexpr const char *kQualities[] = {"240p", "360p", "480p"};

QJsonObject mediaInfo(Call &call, const Row &title, const QString &key)
{
    QJsonArray data;
    // Each film, episode and quality has an address of its own; an episode's holds its key,
    // which is how the season page picks its file.
    const QString marker = key.isEmpty() ? QStringLiteral("t%1").arg(title.i(tId)) : key;
    for (const char *quality : kQualities) {
        data.append(QJsonObject{
            {"url", call.media(QStringLiteral("video/%1-%2.mp4").arg(marker, QLatin1String(quality)))},
            {"srt", call.media(QStringLiteral("subtitles/%1.srt").arg(marker))},
            {"webvtt", call.media(QStringLiteral("subtitles/%1.vtt").arg(marker))},
            {"type", QString::fromLatin1(quality)}});
    }
    const bool skip = title.i(tHasSkip) != 0;
    return QJsonObject{{"code", "done"},
                       {"type", title.i(tIsSeries) ? "series" : "movie"},
                       {"data", data},
                       {"skipList", QJsonObject{{"begin", skip ? QJsonArray{1} : QJsonArray{}},
                                                {"ends", skip ? QJsonArray{2} : QJsonArray{}}}},
                       {"skipIntro", QJsonObject{{"from", 0.5}, {"to", 2.0}}},
                       {"has_skip_count", skip ? 1 : 0},
                       {"skip_intro_count", title.i(tIsSeries) ? 1 : 0}};
}

QJsonObject viewerTitles(Call &call, const char *sql)
{
    const std::int64_t page = call.page();
    const std::vector<Row> ids = call.db().rows(sql, {call.requireViewer()});
    const ViewerMarks marks = marksOf(call);
    constexpr int perPage = 10;
    QJsonArray all;
    const std::int64_t first = (page - 1) * perPage;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (std::int64_t(k) >= first && std::int64_t(k) < first + perPage)
            all.append(fullTitle(call, titleOrThrow(call, ids[k].i(0)), marks));
        else
            all.append(QJsonValue());
    }
    return pageOf(call, all, page, perPage);
}

} // namespace

void registerViewer(httplib::Server &server, Service &service)
{
    route(server, service, "GET", "new_system/api/v1/getSingle", Login::Optional, [](Call &call) -> QJsonValue {
        const Row title = titleOrThrow(call, call.integer("id"));
        const std::int64_t season = call.integerOr("season", 0);
        const QString key = call.text("key");
        if (title.i(tIsSeries)) {
            if (season != 0 && !call.db().one("SELECT id FROM seasons WHERE id = ? AND title_id = ?",
                                              {season, title.i(tId)}))
                throw ApiError{404, QStringLiteral("No season with the id %1 in this title.").arg(season)};
            if (!key.isEmpty()
                && !call.db().one("SELECT e.id FROM episodes e JOIN seasons s ON s.id = e.season_id "
                                  "WHERE s.title_id = ? AND e.key = ?",
                                  {title.i(tId), key}))
                throw ApiError{404, QStringLiteral("No episode \"%1\" in this title.").arg(key)};
        }
        if (call.viewer)
            call.db().run("INSERT OR REPLACE INTO history(user_id, title_id, seen) VALUES(?,?,?)",
                          {*call.viewer, title.i(tId), nowText()});
        return mediaInfo(call, title, key);
    });

    route(server, service, "GET", "new_system/api/v1/myFavorites", Login::Required, [](Call &call) -> QJsonValue {
        return viewerTitles(call, "SELECT title_id FROM favorites WHERE user_id = ? ORDER BY created DESC, rowid DESC");
    });
    route(server, service, "GET", "new_system/api/v1/myHistoryList", Login::Required, [](Call &call) -> QJsonValue {
        return viewerTitles(call, "SELECT title_id FROM history WHERE user_id = ? ORDER BY seen DESC, rowid DESC");
    });

    route(server, service, "POST", "new_system/api/v1/addFavorite", Login::Required, [](Call &call) -> QJsonValue {
        const Row title = titleOrThrow(call, call.integer("movie_id"));
        call.db().run("INSERT OR IGNORE INTO favorites(user_id, title_id, created) VALUES(?,?,?)",
                      {*call.viewer, title.i(tId), nowText()});
        return done(QStringLiteral("Added to your favourites."));
    });
    route(server, service, "POST", "new_system/api/v1/delFavorite", Login::Required, [](Call &call) -> QJsonValue {
        const Row title = titleOrThrow(call, call.integer("movie_id"));
        call.db().run("DELETE FROM favorites WHERE user_id = ? AND title_id = ?", {*call.viewer, title.i(tId)});
        return done(QStringLiteral("Removed from your favourites."));
    });

    route(server, service, "GET", "new_system/api/v1/getCommentByMovie", Login::Optional,
          [](Call &call) -> QJsonValue {
              const Row title = titleOrThrow(call, call.integer("movie_id"));
              const std::int64_t page = call.page();
              QJsonArray all;
              for (const Row &c : call.db().rows("SELECT id, title_id, user_id, body, date FROM comments "
                                                 "WHERE title_id = ? ORDER BY date DESC, id DESC",
                                                 {title.i(tId)}))
                  all.append(titleComment(call, c));
              return pageOf(call, all, page, 10);
          });

    route(server, service, "POST", "new_system/api/v1/addComment", Login::Required, [](Call &call) -> QJsonValue {
        const Row title = titleOrThrow(call, call.integer("movie_id"));
        const QString body = call.requiredText("comment");
        if (body.size() > 1000)
            throw ApiError{422, QStringLiteral("The comment may not be greater than 1000 characters.")};
        const std::int64_t id = call.db().run("INSERT INTO comments(title_id, user_id, body, date) VALUES(?,?,?,?)",
                                              {title.i(tId), *call.viewer, body, nowText()});
        auto row = call.db().one("SELECT id, title_id, user_id, body, date FROM comments WHERE id = ?", {id});
        QJsonObject out = done(QStringLiteral("Your comment was added."));
        out.insert("comment", titleComment(call, *row));
        return out;
    });

    route(server, service, "GET", "new_system/api/v1/listReasons", Login::None, [](Call &call) -> QJsonValue {
        const QString lang = call.text("lang");
        if (!lang.isEmpty() && lang != QLatin1String("en") && lang != QLatin1String("ar"))
            throw ApiError{422, QStringLiteral("The selected lang is invalid.")};
        QJsonArray out;
        for (const Row &r : call.db().rows("SELECT id, en, ar FROM reasons ORDER BY id"))
            out.append(QJsonObject{{"reason_id", qint64(r.i(0))},
                                   {"reason", lang == QLatin1String("ar") ? r.s(2) : r.s(1)}});
        return out;
    });

    route(server, service, "POST", "new_system/api/v1/reportMovie", Login::Optional, [](Call &call) -> QJsonValue {
        const Row title = titleOrThrow(call, call.integer("movie_id"));
        const std::int64_t reason = call.integer("reason");
        if (!call.db().one("SELECT id FROM reasons WHERE id = ?", {reason}))
            throw ApiError{422, QStringLiteral("The selected reason is invalid.")};
        call.db().run("INSERT INTO reports(kind, item_id, user_id, reason, description, lang, created) "
                      "VALUES('title',?,?,?,?,?,?)",
                      {title.i(tId), call.viewer ? Value(*call.viewer) : Value(), reason, call.text("description"),
                       call.text("lang"), nowText()});
        return done(QStringLiteral("Thank you, your report was sent."));
    });

    route(server, service, "POST", "new_system/api/v1/getNotify", Login::Optional, [](Call &call) -> QJsonValue {
        const std::int64_t page = call.page();
        QJsonArray all;
        for (const Row &n : call.db().rows("SELECT id, type, item, title, body, created FROM notifications "
                                           "ORDER BY created DESC, id DESC")) {
            QJsonObject entry{{"notify_id", qint64(n.i(0))},
                              {"notify_type", n.s(1)},
                              {"notify_item", n.s(2)},
                              {"notify_title", n.s(3)},
                              {"notify_body", n.s(4)},
                              {"notify_created", n.s(5)}};
            if (n.s(1) == QLatin1String("movie")) {
                if (auto t = call.db().one("SELECT title_en, title_ar, poster FROM titles WHERE id = ?",
                                           {n.s(2).toLongLong()}))
                    entry.insert("notify_data",
                                 QJsonObject{{"title", call.arabic() ? t->s(1) : t->s(0)},
                                             {"poster", call.media(posterPath(t->i(2)))}});
            }
            all.append(entry);
        }
        return pageOf(call, all, page, 10);
    });
}

} // namespace sandbox
