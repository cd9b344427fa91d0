#include "Titles.h"

#include <QtCore/QJsonDocument>

namespace sandbox {

QJsonArray jsonArray(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

ViewerMarks marksOf(Call &call)
{
    ViewerMarks marks;
    if (!call.viewer)
        return marks;
    for (const Row &r : call.db().rows("SELECT title_id FROM favorites WHERE user_id = ?", {*call.viewer}))
        marks.favourites.insert(r.i(0));
    for (const Row &r : call.db().rows("SELECT title_id FROM history WHERE user_id = ?", {*call.viewer}))
        marks.seen.insert(r.i(0));
    return marks;
}

std::vector<Row> allTitles(Call &call)
{
    return call.db().rows("SELECT * FROM titles ORDER BY id");
}

Row titleOrThrow(Call &call, std::int64_t id)
{
    auto row = call.db().one("SELECT * FROM titles WHERE id = ?", {id});
    if (!row)
        throw ApiError{404, QStringLiteral("No title with the id %1.").arg(id)};
    return *row;
}

QString posterPath(std::int64_t poster)
{
    return QStringLiteral("posters/poster-%1.jpg").arg(poster, 2, 10, QChar('0'));
}

QString personImage(Call &call, std::int64_t image)
{
    return call.media(QStringLiteral("people/person-%1.jpg").arg(image));
}

namespace {

QJsonObject categoryOf(Call &call, std::int64_t id, bool summary)
{
    auto row = call.db().one("SELECT id, title_en, title_ar, type, has_label, label FROM categories WHERE id = ?",
                             {id});
    if (!row)
        return QJsonObject{{"has_label", 0}};
    QJsonObject out{{"id", qint64(row->i(0))},
                    {"title", call.arabic() ? row->s(2) : row->s(1)},
                    {"type", qint64(row->i(3))},
                    {"badquality", 0},
                    {"novideo", 0},
                    {"has_label", qint64(row->i(4))},
                    {"label", textOrNull(row->s(5))}};
    Q_UNUSED(summary);
    return out;
}

QJsonArray localisedGenres(Call &call, const Row &row)
{
    QJsonArray out;
    for (const QJsonValue &g : jsonArray(row.s(tGenres)))
        out.append(g.toArray().at(call.arabic() ? 1 : 0));
    return out;
}

QJsonObject uploaderOf(Call &call, std::int64_t userId)
{
    auto user = call.db().one("SELECT id, nicename, image FROM users WHERE id = ?", {userId});
    if (!user)
        return {};
    return QJsonObject{{"id", qint64(user->i(0))},
                       {"username", user->s(1)},
                       {"profileimg", personImage(call, user->i(2))}};
}

// Fields shared by the three title shapes.
void fillCommon(Call &call, const Row &row, const ViewerMarks &marks, QJsonObject &out)
{
    const std::int64_t id = row.i(tId);
    const bool ar = call.arabic();
    out.insert("id", qint64(id));
    out.insert("background", call.media(posterPath((row.i(tPoster) + 5) % 12 + 1)));
    out.insert("title", ar ? row.s(tTitleAr) : row.s(tTitleEn));
    out.insert("mpr", row.i(tCategory) == 5 ? QStringLiteral("G") : QStringLiteral("PG-13"));
    out.insert("story", ar ? row.s(tStoryAr) : row.s(tStoryEn));
    out.insert("poster", call.media(posterPath(row.i(tPoster))));
    out.insert("year", row.s(tYear));
    out.insert("runtime", row.s(tRuntime));
    out.insert("type", qint64(row.i(tIsSeries) ? 2 : 1));
    out.insert("imdbrate", row.s(tImdbRate));
    out.insert("production", QStringLiteral("Lumo Studios"));
    out.insert("language", jsonArray(row.s(tLanguages)));
    out.insert("hardsub", 0);
    out.insert("trailer", call.media(QStringLiteral("video/t%1-trailer.mp4").arg(id)));
    out.insert("imdb", row.s(tImdb));
    out.insert("views", qint64(row.i(tViews)));
    out.insert("adddate", row.s(tAddDate));
    out.insert("isSeries", qint64(row.i(tIsSeries)));
    out.insert("isFav", marks.favourites.count(id) ? 1 : 0);
    out.insert("isSeen", marks.seen.count(id) ? 1 : 0);
    out.insert("badquality", 0);
}

} // namespace

QJsonObject commentUser(Call &call, std::int64_t userId)
{
    auto user = call.db().one("SELECT id, nicename, gender, image FROM users WHERE id = ?", {userId});
    if (!user)
        return {};
    const QString image = personImage(call, user->i(3));
    return QJsonObject{{"id", qint64(user->i(0))},
                       {"nicename", user->s(1)},
                       {"profileimg", image},
                       {"gender", qint64(user->i(2))},
                       {"user_img", image},
                       {"user_img_full", image}};
}

QJsonObject titleComment(Call &call, const Row &c)
{
    // Columns: id, title_id, user_id, body, date
    return QJsonObject{{"id", qint64(c.i(0))},
                       {"body", c.s(3)},
                       {"date", c.s(4)},
                       {"update_date", c.s(4)},
                       {"canEdit", call.viewer && *call.viewer == c.i(2) ? 1 : 0},
                       {"user", commentUser(call, c.i(2))}};
}

QJsonObject summaryTitle(Call &call, const Row &row, const ViewerMarks &marks)
{
    QJsonObject out;
    fillCommon(call, row, marks, out);
    out.insert("category", categoryOf(call, row.i(tCategory), true));
    return out;
}

QJsonObject similarTitle(Call &call, const Row &row, const ViewerMarks &marks)
{
    QJsonObject out;
    fillCommon(call, row, marks, out);
    out.insert("s3", 0);
    out.insert("addby", qint64(row.i(tUploader)));
    out.insert("featured", qint64(row.i(tFeatured)));
    out.insert("uploader", uploaderOf(call, row.i(tUploader)));
    out.insert("category", categoryOf(call, row.i(tCategory), false));
    return out;
}

QJsonObject fullTitle(Call &call, const Row &row, const ViewerMarks &marks)
{
    const std::int64_t id = row.i(tId);
    const bool ar = call.arabic();
    QJsonObject out;
    fillCommon(call, row, marks, out);
    out.insert("comment_closed", 0);
    out.insert("family", row.i(tCategory) == 5 ? 1 : 0);
    out.insert("family_comment", QJsonValue());
    out.insert("large", call.media(posterPath(row.i(tPoster))));
    out.insert("addby", qint64(row.i(tUploader)));
    out.insert("featured", qint64(row.i(tFeatured)));
    out.insert("alt", ar ? row.s(tTitleEn) : row.s(tTitleAr));
    out.insert("genre", localisedGenres(call, row));
    out.insert("cast", jsonArray(row.s(tActors)));
    out.insert("director", jsonArray(row.s(tDirector)));
    out.insert("writer", jsonArray(row.s(tWriter)));
    out.insert("has_skip_count", qint64(row.i(tHasSkip)));
    out.insert("skip_intro_count", row.i(tIsSeries) ? 1 : 0);
    out.insert("share_url", call.base() + QStringLiteral("title/%1").arg(id));
    out.insert("lastupdate", row.s(tLastUpdate));

    QJsonArray actors;
    for (const QJsonValue &name : jsonArray(row.s(tActors))) {
        auto person = call.db().one("SELECT image FROM people WHERE name = ?", {name.toString()});
        actors.append(QJsonObject{{"name", name}, {"image", personImage(call, person ? person->i(0) : 1)}});
    }
    out.insert("actors", actors);
    out.insert("uploader", uploaderOf(call, row.i(tUploader)));
    out.insert("category", categoryOf(call, row.i(tCategory), false));

    out.insert("comments_count", qint64(call.db().count("SELECT COUNT(*) FROM comments WHERE title_id = ?", {id})));
    QJsonArray comments;
    for (const Row &c : call.db().rows("SELECT id, title_id, user_id, body, date FROM comments WHERE title_id = ? "
                                       "ORDER BY date DESC, id DESC LIMIT 10",
                                       {id}))
        comments.append(titleComment(call, c));
    out.insert("comments", comments);

    if (row.i(tIsSeries)) {
        QJsonArray seasons;
        for (const Row &s : call.db().rows("SELECT id, number, title_en, title_ar FROM seasons WHERE title_id = ? "
                                           "ORDER BY number",
                                           {id})) {
            QJsonArray episodes;
            for (const Row &e : call.db().rows("SELECT id, key, label_en, label_ar, adddate FROM episodes "
                                               "WHERE season_id = ? ORDER BY number",
                                               {s.i(0)}))
                episodes.append(QJsonObject{{"id", qint64(e.i(0))},
                                            {"title", e.s(1)},
                                            {"fsize", qint64(1200000 + e.i(0) * 1000)},
                                            {"adddate", e.s(4)},
                                            {"episode", ar ? e.s(3) : e.s(2)}});
            seasons.append(QJsonObject{{"id", qint64(s.i(0))},
                                       {"parent", QString::number(id)},
                                       {"title", ar ? s.s(3) : s.s(2)},
                                       {"vorder", qint64(s.i(1))},
                                       {"s3", 0},
                                       {"episodes", episodes}});
        }
        out.insert("seasons", seasons);
    }
    return out;
}

} // namespace sandbox
