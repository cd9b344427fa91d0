#include "Titles.h"

#include <httplib.h>

#include <QtCore/QStringList>

#include <algorithm>
#include <functional>

namespace sandbox {

namespace {

constexpr int kPageSize = 12;

const QStringList &sortKeys()
{
    static const QStringList keys{"id", "adddate", "lastupdate", "imdbrate", "year", "views", "genre"};
    return keys;
}

struct Sort {
    QString key;
    bool descending = true;
};

// Every sort item names a sort key (or is empty); the first one given wins.
Sort sortFrom(Call &call, const std::vector<const char *> &items, const char *typeItem)
{
    Sort sort;
    for (const char *item : items) {
        const QString value = call.text(item);
        if (value.isEmpty())
            continue;
        if (!sortKeys().contains(value))
            throw ApiError{422, QStringLiteral("The selected %1 is invalid.").arg(QString::fromLatin1(item))};
        if (sort.key.isEmpty())
            sort.key = value;
    }
    const QString type = call.text(typeItem);
    if (!type.isEmpty() && type != QLatin1String("asc") && type != QLatin1String("desc"))
        throw ApiError{422, QStringLiteral("The selected %1 is invalid.").arg(QString::fromLatin1(typeItem))};
    sort.descending = type != QLatin1String("asc");
    if (sort.key.isEmpty())
        sort.key = QStringLiteral("adddate");
    return sort;
}

void applySort(std::vector<Row> &rows, const Sort &sort)
{
    auto key = [&sort](const Row &r) -> std::pair<double, QString> {
        if (sort.key == QLatin1String("id"))
            return {double(r.i(tId)), {}};
        if (sort.key == QLatin1String("views"))
            return {double(r.i(tViews)), {}};
        if (sort.key == QLatin1String("imdbrate"))
            return {r.s(tImdbRate).toDouble(), {}};
        if (sort.key == QLatin1String("year"))
            return {r.s(tYear).toDouble(), {}};
        if (sort.key == QLatin1String("lastupdate"))
            return {0, r.s(tLastUpdate)};
        if (sort.key == QLatin1String("genre"))
            return {0, jsonArray(r.s(tGenres)).at(0).toArray().at(0).toString()};
        return {0, r.s(tAddDate)};
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        const auto ka = key(a), kb = key(b);
        if (ka == kb)
            return a.i(tId) < b.i(tId);
        return sort.descending ? kb < ka : ka < kb;
    });
}

bool hasGenre(const Row &row, const QString &genre)
{
    for (const QJsonValue &g : jsonArray(row.s(tGenres))) {
        const QJsonArray pair = g.toArray();
        if (pair.at(0).toString().compare(genre, Qt::CaseInsensitive) == 0 || pair.at(1).toString() == genre)
            return true;
    }
    return false;
}

bool hasTag(const Row &row, const QString &tag)
{
    return jsonArray(row.s(tTags)).contains(QJsonValue(tag));
}

std::vector<Row> filtered(Call &call, const std::function<bool(const Row &)> &keep)
{
    std::vector<Row> out;
    for (Row &r : allTitles(call))
        if (keep(r))
            out.push_back(std::move(r));
    return out;
}

QJsonObject summaryPage(Call &call, const std::vector<Row> &rows, std::int64_t page)
{
    const ViewerMarks marks = marksOf(call);
    QJsonArray all;
    const std::int64_t first = (page - 1) * kPageSize;
    // Only the titles of the page are built in full; the rest are placeholders for the count.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (std::int64_t(k) >= first && std::int64_t(k) < first + kPageSize)
            all.append(summaryTitle(call, rows[k], marks));
        else
            all.append(QJsonValue());
    }
    return pageOf(call, all, page, kPageSize, true);
}

QJsonObject fullPage(Call &call, const std::vector<Row> &rows, std::int64_t page, int perPage)
{
    const ViewerMarks marks = marksOf(call);
    QJsonArray all;
    const std::int64_t first = (page - 1) * perPage;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (std::int64_t(k) >= first && std::int64_t(k) < first + perPage)
            all.append(fullTitle(call, rows[k], marks));
        else
            all.append(QJsonValue());
    }
    return pageOf(call, all, page, perPage);
}

QJsonValue categoryRows(Call &call, int type)
{
    QJsonArray out;
    for (const Row &c : call.db().rows("SELECT id, title_en, title_ar FROM categories WHERE type = ? ORDER BY id",
                                       {type})) {
        const std::int64_t id = c.i(0);
        auto rows = filtered(call, [id](const Row &r) { return r.i(tCategory) == id; });
        applySort(rows, Sort{QStringLiteral("adddate"), true});
        out.append(QJsonObject{{"title", call.arabic() ? c.s(2) : c.s(1)},
                               {"style", "poster"},
                               {"tag", ""},
                               {"category", qint64(id)},
                               {"data", summaryPage(call, rows, 1)}});
    }
    return out;
}

// The latest version and the caller's own count as released, so no build of the app is
// treated as a beta (which would hide live TV and downloads). Switched to beta, the list holds
// only other versions: an earlier release and the latest one, unless that is the caller's.
QJsonArray releasedVersions(Call &call, bool callerReleased)
{
    const QString latest = call.service.config.latestVersion;
    const QString own = QString::fromStdString(call.req.get_header_value("kesh-ver"));
    QStringList versions{latest};
    if (callerReleased) {
        if (!own.isEmpty() && own != latest)
            versions.append(own);
    } else {
        versions.prepend(QStringLiteral("0.9.0"));
        versions.removeAll(own);
    }
    return QJsonArray::fromStringList(versions);
}

QString checkHost(Call &call)
{
    return call.hostPort();
}

} // namespace

void registerCatalogue(httplib::Server &server, Service &service)
{
    route(server, service, "GET", "check", Login::None, [](Call &call) -> QJsonValue {
        const Controls controls = call.service.control.current();
        const QString host = checkHost(call);
        const QString address = host.section(QLatin1Char(':'), 0, 0);
        const QString port = host.section(QLatin1Char(':'), 1);
        QJsonObject data{{"url", host},
                         {"furl", host + QStringLiteral("/web")},
                         {"hlsport", port},
                         {"s3port", port},
                         {"logo", call.media(QStringLiteral("brand/logo.png"))},
                         {"playerlogo", call.media(QStringLiteral("brand/logo.png"))},
                         {"fbpage", ""},
                         {"title", QStringLiteral("Lumo Sandbox")},
                         {"cAddress", address},
                         {"proto", "http://"},
                         {"belongTo", QStringLiteral("Lumo Dorudu local service")},
                         {"support_kesh", "1"},
                         {"has_watch", controls.hasWatch},
                         {"country", QStringLiteral("Local")},
                         {"city", QStringLiteral("Loopback")},
                         {"isp", QStringLiteral("Sandbox")}};
        return QJsonObject{
            {"kesh", QJsonObject{{"status", "ok"}, {"message", ""}, {"data", data}}},
            {"tv", QJsonObject{{"status", "ok"},
                               {"message", ""},
                               {"data", QJsonObject{{"url", address},
                                                    {"hlsport", port},
                                                    {"httpPort", port},
                                                    {"title", QStringLiteral("Lumo TV")}}}}},
            {"passed", releasedVersions(call, controls.released)}};
    });

    route(server, service, "GET", "new_system/api/v1/version", Login::None, [](Call &call) -> QJsonValue {
        const Controls controls = call.service.control.current();
        const QString latest = call.service.config.latestVersion;
        const QString version = call.text("version");
        const bool found = controls.update == Controls::Update::Found
                           || (controls.update == Controls::Update::Auto && !version.isEmpty() && version != latest);
        const auto orDefault = [](const QString &set, const QString &fallback) { return set.isEmpty() ? fallback : set; };
        if (!found)
            return QJsonObject{{"code", "none"},
                               {"message", QStringLiteral("You have the latest version.")},
                               {"version", latest},
                               {"url", call.base() + QStringLiteral("download")},
                               {"force", 0}};
        return QJsonObject{
            {"code", "found"},
            {"message", orDefault(controls.updateMessage, QStringLiteral("A new version of Lumo Dorudu is available."))},
            {"version", orDefault(controls.updateVersion, latest)},
            {"url", orDefault(controls.updateUrl, call.base() + QStringLiteral("download"))},
            {"force", qint64(controls.force)}};
    });

    route(server, service, "GET", "new_system/api/v1/slider", Login::None, [](Call &call) -> QJsonValue {
        QJsonArray out;
        for (const Row &r : call.db().rows("SELECT * FROM titles WHERE featured = 1 ORDER BY id")) {
            out.append(QJsonObject{{"background", call.media(posterPath((r.i(tPoster) + 5) % 12 + 1))},
                                   {"id", qint64(r.i(tId))},
                                   {"title", call.arabic() ? r.s(tTitleAr) : r.s(tTitleEn)},
                                   {"story", call.arabic() ? r.s(tStoryAr) : r.s(tStoryEn)},
                                   {"poster", call.media(posterPath(r.i(tPoster)))},
                                   {"imdbrate", r.s(tImdbRate)}});
        }
        return out;
    });

    route(server, service, "GET", "new_system/api/v1/home", Login::Optional, [](Call &call) -> QJsonValue {
        QJsonArray out;
        for (const Row &h : call.db().rows("SELECT id, title_en, title_ar, tag, style FROM home_sections ORDER BY id")) {
            const QString tag = h.s(3);
            auto rows = filtered(call, [&tag](const Row &r) { return hasTag(r, tag); });
            applySort(rows, Sort{tag == QLatin1String("top rated") ? QStringLiteral("imdbrate")
                                                                   : QStringLiteral("adddate"),
                                 true});
            out.append(QJsonObject{{"title", call.arabic() ? h.s(2) : h.s(1)},
                                   {"style", h.s(4)},
                                   {"category", 0},
                                   {"tag", tag},
                                   {"data", summaryPage(call, rows, 1)}});
        }
        return out;
    });

    route(server, service, "GET", "new_system/api/v1/movies", Login::Optional,
          [](Call &call) { return categoryRows(call, 1); });
    route(server, service, "GET", "new_system/api/v1/series", Login::Optional,
          [](Call &call) { return categoryRows(call, 2); });

    route(server, service, "GET", "new_system/api/v1/homeView/(.*)", Login::Optional, [](Call &call) -> QJsonValue {
        const QString value = QString::fromStdString(call.req.matches[1]);
        const QString type = call.text("type").isEmpty() ? QStringLiteral("tag") : call.text("type");
        const Sort sort = sortFrom(call, {"sortby", "year", "imdbrate", "views", "genre", "lastupdate", "adddate"},
                                   "sorttype");
        const std::int64_t page = call.page();
        std::vector<Row> rows;
        if (type == QLatin1String("category")) {
            bool ok = false;
            const qint64 id = value.toLongLong(&ok);
            if (!ok)
                throw ApiError{422, QStringLiteral("The category must be an integer.")};
            if (!call.db().one("SELECT id FROM categories WHERE id = ?", {std::int64_t(id)}))
                throw ApiError{404, QStringLiteral("No category with the id %1.").arg(id)};
            rows = filtered(call, [id](const Row &r) { return r.i(tCategory) == id; });
        } else if (type == QLatin1String("tag")) {
            rows = filtered(call, [&value](const Row &r) { return hasTag(r, value); });
            if (rows.empty() && !call.db().one("SELECT id FROM home_sections WHERE tag = ?", {value}))
                throw ApiError{404, QStringLiteral("No titles with the tag \"%1\".").arg(value)};
        } else {
            throw ApiError{422, QStringLiteral("The selected type is invalid.")};
        }
        applySort(rows, sort);
        return summaryPage(call, rows, page);
    });

    route(server, service, "GET", "new_system/api/v1/search", Login::Optional, [](Call &call) -> QJsonValue {
        const QString keyword = call.text("keyword").trimmed();
        const Sort sort = sortFrom(call, {"sortBy", "year", "genre"}, "sortType");
        const std::int64_t page = call.page();
        auto rows = filtered(call, [&keyword](const Row &r) {
            return keyword.isEmpty() || r.s(tTitleEn).contains(keyword, Qt::CaseInsensitive)
                   || r.s(tTitleAr).contains(keyword);
        });
        applySort(rows, sort);
        return summaryPage(call, rows, page);
    });

    route(server, service, "POST", "new_system/api/v1/getByGenres", Login::Optional, [](Call &call) -> QJsonValue {
        const QString genre = call.requiredText("genre");
        const Sort sort = sortFrom(call, {"sortby", "year"}, "sorttype");
        const std::int64_t page = call.page();
        auto rows = filtered(call, [&genre](const Row &r) { return hasGenre(r, genre); });
        applySort(rows, sort);
        return summaryPage(call, rows, page);
    });

    route(server, service, "GET", "new_system/api/v1/getByActor", Login::Optional, [](Call &call) -> QJsonValue {
        const QString actor = call.requiredText("actor");
        const std::int64_t page = call.page();
        auto rows = filtered(call, [&actor](const Row &r) {
            return jsonArray(r.s(tActors)).contains(QJsonValue(actor));
        });
        return fullPage(call, rows, page, 10);
    });

    route(server, service, "GET", "new_system/api/v1/getMovie", Login::Optional, [](Call &call) -> QJsonValue {
        const std::int64_t id = call.integer("id");
        const Row row = titleOrThrow(call, id);
        call.db().run("UPDATE titles SET views = views + 1 WHERE id = ?", {id});
        return fullTitle(call, row, marksOf(call));
    });

    route(server, service, "GET", "new_system/api/v1/getRnd", Login::Optional, [](Call &call) -> QJsonValue {
        const std::int64_t id = call.integer("id");
        const Row self = titleOrThrow(call, id);
        const std::int64_t category = self.i(tCategory);
        auto rows = filtered(call, [&](const Row &r) { return r.i(tId) != id && r.i(tCategory) == category; });
        const ViewerMarks marks = marksOf(call);
        QJsonArray out;
        for (std::size_t k = 0; k < rows.size() && k < 10; ++k)
            out.append(similarTitle(call, rows[k], marks));
        return out;
    });

    route(server, service, "GET", "new_system/api/v1/tvList", Login::None, [](Call &call) -> QJsonValue {
        QJsonArray out;
        for (const Row &g : call.db().rows("SELECT id, title_en, title_ar FROM tv_groups ORDER BY id")) {
            QJsonArray channels;
            for (const Row &c : call.db().rows("SELECT id, title_en, title_ar, ispaid FROM channels "
                                               "WHERE group_id = ? ORDER BY id",
                                               {g.i(0)})) {
                const QString image = call.media(QStringLiteral("channels/channel-%1.png").arg(g.i(0)));
                channels.append(QJsonObject{{"id", qint64(c.i(0))},
                                            {"title", call.arabic() ? c.s(2) : c.s(1)},
                                            {"ispaid", qint64(c.i(3))},
                                            {"channelLink", call.media(QStringLiteral("live/channel-%1.m3u8").arg(c.i(0)))},
                                            {"channelImage", image},
                                            {"channelImage3x", image}});
            }
            out.append(QJsonObject{{"title", call.arabic() ? g.s(2) : g.s(1)}, {"channels", channels}});
        }
        return out;
    });

    route(server, service, "GET", "data/title\\.json", Login::None, [](Call &call) -> QJsonValue {
        QJsonArray out;
        for (const Row &r : call.db().rows("SELECT title_en, title_ar FROM titles ORDER BY id")) {
            out.append(r.s(0));
            out.append(r.s(1));
        }
        return out;
    });
}

} // namespace sandbox
