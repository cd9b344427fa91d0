/*
 * Creates every table when it is missing and, only when the titles table is empty, expands the
 * seed JSON file into catalogue, user and social rows. prepareDatabase runs the schema, reads and
 * parses catalogue.json from the seed directory, then drives a Seeder through catalogue, people
 * and extras, in that order, inside one transaction. Seeder derives most numbers, tags and dates
 * from each item's index with modular arithmetic and counts dates back from a fixed day, so the
 * same seed file yields the same rows. Ids given out in one stage, such as title and user ids, are
 * the ones later stages and the seed file's own cross-references point at.
 */
#include "Seed.h"

#include "Db.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <stdexcept>

namespace sandbox {

namespace {

// Each statement uses IF NOT EXISTS, so running the script on every start leaves existing tables
// and data untouched. Tables that the seeder fills with positional INSERTs (no column list) must
// keep their column order in step with the seeder's value lists.
const char *const kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS categories(id INTEGER PRIMARY KEY, title_en TEXT, title_ar TEXT, type INT,
  has_label INT, label TEXT);
CREATE TABLE IF NOT EXISTS titles(id INTEGER PRIMARY KEY, is_series INT, category_id INT, title_en TEXT,
  title_ar TEXT, story_en TEXT, story_ar TEXT, year TEXT, runtime TEXT, imdbrate TEXT, views INT, adddate TEXT,
  lastupdate TEXT, genres TEXT, languages TEXT, actors TEXT, director TEXT, writer TEXT, tags TEXT, poster INT,
  featured INT, has_skip INT, imdb TEXT, uploader INT);
CREATE TABLE IF NOT EXISTS seasons(id INTEGER PRIMARY KEY, title_id INT, number INT, title_en TEXT, title_ar TEXT);
CREATE TABLE IF NOT EXISTS episodes(id INTEGER PRIMARY KEY, season_id INT, number INT, key TEXT, label_en TEXT,
  label_ar TEXT, adddate TEXT);
CREATE TABLE IF NOT EXISTS people(name TEXT PRIMARY KEY, image INT);
CREATE TABLE IF NOT EXISTS tv_groups(id INTEGER PRIMARY KEY, title_en TEXT, title_ar TEXT);
CREATE TABLE IF NOT EXISTS channels(id INTEGER PRIMARY KEY, group_id INT, title_en TEXT, title_ar TEXT, ispaid INT);
CREATE TABLE IF NOT EXISTS home_sections(id INTEGER PRIMARY KEY, title_en TEXT, title_ar TEXT, tag TEXT, style TEXT);
CREATE TABLE IF NOT EXISTS users(id INTEGER PRIMARY KEY, phone TEXT UNIQUE, email TEXT UNIQUE, nicename TEXT,
  password TEXT, about TEXT, address TEXT, fb TEXT, tw TEXT, ym TEXT, birthday TEXT, gender INT, image INT,
  regdate TEXT, lastlogin TEXT, is_admin INT);
CREATE TABLE IF NOT EXISTS tokens(token TEXT PRIMARY KEY, user_id INT, created TEXT);
CREATE TABLE IF NOT EXISTS favorites(user_id INT, title_id INT, created TEXT, PRIMARY KEY(user_id, title_id));
CREATE TABLE IF NOT EXISTS history(user_id INT, title_id INT, seen TEXT, PRIMARY KEY(user_id, title_id));
CREATE TABLE IF NOT EXISTS comments(id INTEGER PRIMARY KEY, title_id INT, user_id INT, body TEXT, date TEXT);
CREATE TABLE IF NOT EXISTS posts(id INTEGER PRIMARY KEY, user_id INT, type TEXT, content TEXT, body TEXT,
  viewed INT, created TEXT, updated TEXT, reported INT DEFAULT 0, deleted INT DEFAULT 0);
CREATE TABLE IF NOT EXISTS post_comments(id INTEGER PRIMARY KEY, post_id INT, user_id INT, body TEXT, created TEXT);
CREATE TABLE IF NOT EXISTS post_likes(id INTEGER PRIMARY KEY, post_id INT, user_id INT, created TEXT,
  UNIQUE(post_id, user_id));
CREATE TABLE IF NOT EXISTS follows(id INTEGER PRIMARY KEY, user_id INT, following_id INT, created TEXT,
  UNIQUE(user_id, following_id));
CREATE TABLE IF NOT EXISTS messages(id INTEGER PRIMARY KEY, from_id INT, to_id INT, body TEXT, seen INT DEFAULT 0,
  seen_date TEXT, created TEXT);
CREATE TABLE IF NOT EXISTS requests(id INTEGER PRIMARY KEY, user_id INT, title TEXT, imdb TEXT, descr TEXT,
  dev_id TEXT, status INT, adddate TEXT, lastupdate TEXT);
CREATE TABLE IF NOT EXISTS request_replies(id INTEGER PRIMARY KEY, request_id INT, user_id INT, body TEXT,
  seen INT DEFAULT 0, created TEXT);
CREATE TABLE IF NOT EXISTS reports(id INTEGER PRIMARY KEY, kind TEXT, item_id INT, user_id INT, reason INT,
  description TEXT, lang TEXT, created TEXT);
CREATE TABLE IF NOT EXISTS reasons(id INTEGER PRIMARY KEY, en TEXT, ar TEXT);
CREATE TABLE IF NOT EXISTS notifications(id INTEGER PRIMARY KEY, type TEXT, item TEXT, title TEXT, body TEXT,
  created TEXT);
CREATE TABLE IF NOT EXISTS push_tokens(token TEXT PRIMARY KEY, user_id INT, updated TEXT);
CREATE TABLE IF NOT EXISTS push_messages(id INTEGER PRIMARY KEY, token TEXT, payload TEXT, created TEXT);
)SQL";

// Hashes the UTF-8 bytes of the text and returns the lower-case hex digest as text, so one result
// can feed the next call.
QString hex(QCryptographicHash::Algorithm algorithm, const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

// List-valued title columns (genres, languages, cast, director, writer, tags) are stored as this
// compact JSON text.
QString json(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Seed dates count back from a fixed day, so a fresh database always looks the same.
QString dayText(int daysBack, int minutes = 0)
{
    const QDateTime t(QDate(2026, 11, 30).addDays(-daysBack), QTime(20, 0).addSecs(-minutes * 60));
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Holds the database and the parsed seed object. arr returns an empty array when a key is missing
// or is not an array, so an absent section simply inserts nothing.
struct Seeder {
    Db &db;
    QJsonObject seed;

    QJsonArray arr(const char *key) const { return seed.value(QLatin1String(key)).toArray(); }

    // The index wraps around the genres list; each entry is itself an array that is stored as one
    // element of the title's genres.
    QJsonArray genrePair(int g) const
    {
        const QJsonArray genres = arr("genres");
        return genres.at(g % genres.size()).toArray();
    }

    // Picks n people with a stride of 3 from a start of 5k, wrapping around the list. Example: k =
    // 2, n = 3 with 20 people gives indexes 10, 13 and 16.
    QJsonArray castFor(int k, int n) const
    {
        const QJsonArray people = arr("people");
        QJsonArray cast;
        for (int j = 0; j < n; ++j)
            cast.append(people.at((k * 5 + j * 3) % people.size()));
        return cast;
    }

    // Inserts one title whose derived values all come from k, so films and series share the same
    // formulas; the value list follows the column order of the titles table.
    void addTitle(int id, bool series, int categoryId, const QString &en, const QString &ar, int k)
    {
        const QJsonArray genres{genrePair(k), genrePair(k + 3)};
        const QJsonArray languages = arr("languages");
        const QJsonArray cast = castFor(k, 3 + k % 2);
        const QJsonArray people = arr("people");
        // k * 13 % 45 lies in 0..44, so the rate runs from 5.0 to 9.4. Example: k = 3 gives 39 and
        // a rate of 8.9, which earns the "top rated" tag.
        const double rate = 5.0 + (k * 13 % 45) / 10.0;
        // Tags overlap freely. Example: k = 0 gets "trending" and "new"; k = 1 gets "new" and
        // "family".
        QJsonArray tags;
        if (k % 3 == 0)
            tags.append("trending");
        if (k % 9 < 3)
            tags.append("new");
        if (rate >= 8.0)
            tags.append("top rated");
        if (k % 4 == 1)
            tags.append("family");
        if (series)
            tags.append("series");
        const QString storyEn = QStringLiteral("%1: a story of friendship, risk and the long way home, told over %2.")
                                    .arg(en, series ? QStringLiteral("several seasons") : QStringLiteral("one night"));
        const QString storyAr = QStringLiteral("%1: حكاية عن الصداقة والمخاطرة وطريق العودة الطويل.").arg(ar);
        // The year falls in 1995..2025. The runtime is 45 min for series and 85..144 min for
        // films. adddate is 3k days back and lastupdate 2k days back, so lastupdate is never older
        // than adddate. The poster runs 1..12, every tenth k is featured and every fifth has_skip.
        // The imdb id is "tt" plus a seven-digit number from the id, and the uploader runs 1..5.
        db.run("INSERT INTO titles VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
               {id, series ? 1 : 0, categoryId, en, ar, storyEn, storyAr,
                QString::number(1995 + (k * 7) % 31), QStringLiteral("%1 min").arg(series ? 45 : 85 + (k * 3) % 60),
                QString::number(rate, 'f', 1), std::int64_t((k * 7919) % 50000 + 100), dayText(k * 3),
                dayText(k * 2), json(genres), json(QJsonArray{languages.at(k % languages.size())}), json(cast),
                json(QJsonArray{people.at((k * 7 + 1) % people.size())}),
                json(QJsonArray{people.at((k * 11 + 2) % people.size())}), json(tags), k % 12 + 1,
                k % 10 == 0 ? 1 : 0, k % 5 == 0 ? 1 : 0, QStringLiteral("tt%1").arg(1000000 + id * 37, 7, 10, QChar('0')),
                k % 5 + 1});
    }

    void catalogue()
    {
        // Film and series categories are inserted together. Each entry is [id, English, Arabic,
        // has_label, label], and an id of 6 or more is stored with type 2, any other with type 1.
        QJsonArray allCategories = arr("film_categories");
        for (const QJsonValue &v : arr("series_categories"))
            allCategories.append(v);
        for (const QJsonValue &v : allCategories) {
            const QJsonArray c = v.toArray();
            const bool seriesCategory = c.at(0).toInt() >= 6;
            db.run("INSERT INTO categories VALUES(?,?,?,?,?,?)",
                   {c.at(0).toInt(), c.at(1).toString(), c.at(2).toString(), seriesCategory ? 2 : 1, c.at(3).toInt(),
                    c.at(4).toString()});
        }
        const QJsonArray adjectives = arr("film_adjectives");
        const QJsonArray nouns = arr("film_nouns");
        const QJsonArray filmCategories = arr("film_categories");
        // film_count defaults to 60 when absent. Films take ids 1..films, and series ids continue
        // directly after them.
        const int films = seed.value("film_count").toInt(60);
        for (int k = 0; k < films; ++k) {
            // Each (adjective, noun) pair is used once: k and k + 10m differ in noun by 11m mod 12.
            const QJsonArray adj = adjectives.at(k % adjectives.size()).toArray();
            // The noun index moves on by one each time the adjective list wraps around, which is
            // what keeps each pairing distinct.
            const QJsonArray noun = nouns.at((k / adjectives.size() + k) % nouns.size()).toArray();
            const bool feminine = noun.at(2).toString() == QLatin1String("f");
            const QString en = QStringLiteral("The %1 %2").arg(adj.at(0).toString(), noun.at(0).toString());
            // The Arabic title puts the noun first. A noun whose third entry is "f" takes the
            // adjective's third entry instead of its second.
            const QString ar = noun.at(1).toString() + QLatin1Char(' ') + adj.at(feminine ? 2 : 1).toString();
            addTitle(k + 1, false, filmCategories.at(k % filmCategories.size()).toArray().at(0).toInt(), en, ar, k);
        }
        const QJsonArray series = arr("series");
        const QJsonArray seriesCategories = arr("series_categories");
        // Seasons are titled as the pager shows them, above the word "Season": "First", "Second".
        const QJsonArray seasonTitles = arr("season_titles");
        std::int64_t episodeId = 1;
        for (int s = 0; s < series.size(); ++s) {
            // Example: with 60 films the first series gets id 61. Passing films + s as k continues
            // the same derivation sequence past the films.
            const int id = films + s + 1;
            const QJsonArray names = series.at(s).toArray();
            addTitle(id, true, seriesCategories.at(s % seriesCategories.size()).toArray().at(0).toInt(),
                     names.at(0).toString(), names.at(1).toString(), films + s);
            // Even-indexed series get 2 seasons and odd-indexed ones get 3. The season id comes
            // back from run and becomes the episodes' season_id.
            const int seasonCount = 2 + s % 2;
            for (int n = 1; n <= seasonCount; ++n) {
                const std::int64_t seasonId = db.run("INSERT INTO seasons(title_id, number, title_en, title_ar) "
                                                     "VALUES(?,?,?,?)",
                                                     {id, n, seasonTitles.at(n - 1).toArray().at(0).toString(),
                                                      seasonTitles.at(n - 1).toArray().at(1).toString()});
                // Gives 4..6 episodes per season. Example: s = 0, n = 1 gives 5.
                const int episodes = 4 + (s + n) % 3;
                // episodeId is one counter shared by every series, so episode ids are unique
                // across the catalogue. Example key: "t61s1e1". Later seasons and later episodes
                // get fewer days back, so the newest episode of the last season is the most
                // recent.
                for (int e = 1; e <= episodes; ++e, ++episodeId) {
                    // The key doubles as the marker in the media address that the season page looks for.
                    db.run("INSERT INTO episodes VALUES(?,?,?,?,?,?,?)",
                           {episodeId, seasonId, e, QStringLiteral("t%1s%2e%3").arg(id).arg(n).arg(e),
                            QStringLiteral("Episode %1").arg(e), QStringLiteral("الحلقة %1").arg(e),
                            dayText(s * 5 + (seasonCount - n) * 20 + (episodes - e))});
                }
            }
        }
        const QJsonArray people = arr("people");
        // Person images cycle through 1..6 in file order.
        for (int p = 0; p < people.size(); ++p)
            db.run("INSERT INTO people VALUES(?,?)", {people.at(p).toString(), p % 6 + 1});
        // Group ids are file positions from 1. Channel ids come from one counter across all
        // groups. A group entry is [English, Arabic, channels] and each channel is [English,
        // Arabic, ispaid].
        std::int64_t channelId = 1;
        const QJsonArray groups = arr("tv_groups");
        for (int g = 0; g < groups.size(); ++g) {
            const QJsonArray group = groups.at(g).toArray();
            db.run("INSERT INTO tv_groups VALUES(?,?,?)", {g + 1, group.at(0).toString(), group.at(1).toString()});
            for (const QJsonValue &c : group.at(2).toArray()) {
                const QJsonArray ch = c.toArray();
                db.run("INSERT INTO channels VALUES(?,?,?,?,?)",
                       {channelId++, g + 1, ch.at(0).toString(), ch.at(1).toString(), ch.at(2).toInt()});
            }
        }
        // Home section ids follow file order from 1, which fixes the order the sections are stored
        // in.
        int position = 1;
        for (const QJsonValue &v : arr("home_sections")) {
            const QJsonArray h = v.toArray();
            db.run("INSERT INTO home_sections VALUES(?,?,?,?,?)",
                   {position++, h.at(0).toString(), h.at(1).toString(), h.at(2).toString(), h.at(3).toString()});
        }
    }

    // Users go first because follows, messages, posts, likes and requests in the seed file refer
    // to users by their 1-based position, which becomes their id n.
    void people()
    {
        int n = 0;
        for (const QJsonValue &v : arr("users")) {
            const QJsonArray u = v.toArray();
            ++n;
            // User entry fields map as 0 phone, 1 password (stored through passwordDigest), 2
            // nicename, 3 email, 4 gender, 5 about and 6 is_admin. The image cycles 1..6,
            // registration is 400 - n days back and lastlogin is empty.
            db.run("INSERT INTO users VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   {n, u.at(0).toString(), u.at(3).toString(), u.at(2).toString(), passwordDigest(u.at(1).toString()),
                    u.at(5).toString(), QStringLiteral("Erbil"), QString(), QString(), QString(),
                    QStringLiteral("1990-0%1-1%1").arg(n), u.at(4).toInt(), n % 6 + 1, dayText(400 - n),
                    QString(), u.at(6).toInt()});
        }
        // Each entry is [follower id, followed id], and all are dated 30 days back.
        for (const QJsonValue &v : arr("follows")) {
            const QJsonArray f = v.toArray();
            db.run("INSERT INTO follows(user_id, following_id, created) VALUES(?,?,?)",
                   {f.at(0).toInt(), f.at(1).toInt(), dayText(30)});
        }
        int m = 0;
        for (const QJsonValue &v : arr("messages")) {
            const QJsonArray msg = v.toArray();
            // Every seeded message is marked seen. The first is 60 minutes before the base time of
            // 2 days back, and each next one is 5 minutes later, so file order is chronological.
            db.run("INSERT INTO messages(from_id, to_id, body, seen, created) VALUES(?,?,?,1,?)",
                   {msg.at(0).toInt(), msg.at(1).toInt(), msg.at(2).toString(), dayText(2, 60 - m * 5)});
            ++m;
        }
        int p = 0;
        for (const QJsonValue &v : arr("posts")) {
            const QJsonArray post = v.toArray();
            // The p-th post is dated 10 - p days back, so later entries are newer. Entry index 1
            // goes to body and index 3 to content, and views are (p + 1) * 17.
            const QString at = dayText(10 - p);
            db.run("INSERT INTO posts(user_id, type, content, body, viewed, created, updated) VALUES(?,?,?,?,?,?,?)",
                   {post.at(0).toInt(), post.at(2).toString(), post.at(3).toString(), post.at(1).toString(),
                    (p + 1) * 17, at, at});
            ++p;
        }
        for (const QJsonValue &v : arr("post_comments")) {
            const QJsonArray c = v.toArray();
            db.run("INSERT INTO post_comments(post_id, user_id, body, created) VALUES(?,?,?,?)",
                   {c.at(0).toInt(), c.at(1).toInt(), c.at(2).toString(), dayText(1)});
        }
        for (const QJsonValue &v : arr("post_likes")) {
            const QJsonArray l = v.toArray();
            db.run("INSERT INTO post_likes(post_id, user_id, created) VALUES(?,?,?)",
                   {l.at(0).toInt(), l.at(1).toInt(), dayText(1)});
        }
        int r = 0;
        for (const QJsonValue &v : arr("requests")) {
            const QJsonArray req = v.toArray();
            // Seeded requests have empty title and dev_id and status 0. Both dates are 20 - r days
            // back, and the returned id links the replies.
            const std::int64_t id = db.run(
                "INSERT INTO requests(user_id, title, imdb, descr, dev_id, status, adddate, lastupdate) "
                "VALUES(?,'',?,?,'',0,?,?)",
                {req.at(0).toInt(), req.at(1).toString(), req.at(2).toString(), dayText(20 - r), dayText(20 - r)});
            int k = 0;
            for (const QJsonValue &rv : req.at(3).toArray()) {
                const QJsonArray reply = rv.toArray();
                // Replies fall one day after their request. The negative minutes move each later
                // reply 30 minutes forward: k = 0 at the base time, k = 1 half an hour after it.
                db.run("INSERT INTO request_replies(request_id, user_id, body, created) VALUES(?,?,?,?)",
                       {id, reply.at(0).toInt(), reply.at(1).toString(), dayText(19 - r, -(k++ * 30))});
            }
            ++r;
        }
    }

    void extras()
    {
        for (const QJsonValue &v : arr("reasons")) {
            const QJsonArray r = v.toArray();
            db.run("INSERT INTO reasons(en, ar) VALUES(?,?)", {r.at(0).toString(), r.at(1).toString()});
        }
        const QJsonArray pool = arr("title_comments");
        int c = 0;
        // Titles 1..24 get t % 4 comments each (t = 1 gives 1, 2 gives 2, 3 gives 3, 4 gives 0),
        // 36 in all. c counts across titles, cycling the author through users 1..4 and the body
        // through the pool.
        for (int t = 1; t <= 24; ++t) {
            for (int j = 0; j < t % 4; ++j, ++c)
                db.run("INSERT INTO comments(title_id, user_id, body, date) VALUES(?,?,?,?)",
                       {t, c % 4 + 1, pool.at(c % pool.size()).toString(), dayText(t % 7, c * 13)});
        }
        // Notifications about titles, newest first, and a few about the social network.
        for (int k = 0; k < 18; ++k) {
            // Example: k = 0 gives title 1, k = 1 gives 8, and k = 11 gives 77 % 72 + 1 = 6.
            const int titleId = (k * 7) % 72 + 1;
            db.run("INSERT INTO notifications(type, item, title, body, created) VALUES('movie',?,?,?,?)",
                   {QString::number(titleId), QStringLiteral("New on Lumo"),
                    QStringLiteral("A new title was added. Watch it now!"), dayText(k, 17 * k)});
        }
        int s = 0;
        // Social notifications have an empty item and are dated 5, 6, 7… minutes before the base
        // time of the fixed day.
        for (const QJsonValue &v : arr("social_notifications")) {
            const QJsonArray n = v.toArray();
            db.run("INSERT INTO notifications(type, item, title, body, created) VALUES('social','',?,?,?)",
                   {n.at(0).toString(), n.at(1).toString(), dayText(0, 5 + s++)});
        }
    }
};

} // namespace

// Each stage hashes the UTF-8 of the previous stage's lower-case hex text, not the raw digest
// bytes. Seeded users store this value, so a stored password matches what the client sends.
QString passwordDigest(const QString &password)
{
    return hex(QCryptographicHash::Sha256,
               hex(QCryptographicHash::Sha1, hex(QCryptographicHash::Md5, password)));
}

void prepareDatabase(Db &db, const QString &seedDir)
{
    // The schema runs on every start; only the seeding below depends on the database being empty.
    db.script(kSchema);
    // Any existing title skips seeding entirely, so the seed file is read only for a database with
    // no titles.
    if (db.count("SELECT COUNT(*) FROM titles") > 0)
        return;
    QFile file(seedDir + QStringLiteral("/catalogue.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read seed file " + file.fileName().toStdString());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // A parse failure, or a document whose top level is not an object, stops start-up with the
    // parser's message.
    if (!doc.isObject())
        throw std::runtime_error("seed file is not valid JSON: " + error.errorString().toStdString());
    // All three stages run in this one transaction and commit only after extras finishes. extras'
    // comments point at titles and users, so the stage order matters.
    Db::Tx tx(db);
    Seeder seeder{db, doc.object()};
    seeder.catalogue();
    seeder.people();
    seeder.extras();
    tx.commit();
}

} // namespace sandbox
