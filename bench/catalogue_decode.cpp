// Decoding cost of the largest catalogue replies against parsing the same text with
// QJsonDocument alone (the floor every decoder pays).

#include "catalogue/CatalogueReplies.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QString>

#include <benchmark/benchmark.h>

namespace {

// The summary is built as a QString and sent as UTF-8 bytes. Every %1 becomes the id, %2 the views
// (id * 37, so id 3 gives 111) and %3 isSeries, which is 0 for even ids and 1 for odd ones.
QByteArray summary(int id)
{
    return QStringLiteral(
               R"({"background":"https://img.example/b/%1.jpg","id":%1,"title":"Title %1","mpr":"PG-13",)"
               R"("story":"A story long enough to look like a real synopsis of title %1.",)"
               R"("poster":"https://img.example/p/%1.jpg","year":"2021","runtime":"104 min","type":1,)"
               R"("imdbrate":"7.4","production":"Studio","language":["English","Arabic"],"hardsub":0,)"
               R"("trailer":"https://video.example/t/%1","imdb":"tt%1","views":%2,"adddate":"2021-04-02 10:00:00",)"
               R"("isSeries":%3,"isFav":0,"isSeen":1,"badquality":0,)"
               R"("category":{"id":3,"title":"Films","type":1,"badquality":0,"novideo":0,"has_label":1,"label":"HD"}})")
        .arg(id)
        .arg(id * 37)
        .arg(id % 2)
        .toUtf8();
}

// The body is a paginated object whose data array holds `count` summaries with ids firstId to
// firstId + count - 1. Both per_page and to report `count`; total stays 2000 whatever is asked.
QByteArray page(int firstId, int count)
{
    QByteArray titles;
    for (int i = 0; i < count; ++i) {
        // A comma goes before every element but the first, so the array stays valid JSON.
        if (i)
            titles += ',';
        titles += summary(firstId + i);
    }
    return R"({"current_page":1,"first_page_url":"https://api.example/p?page=1","from":1,"last_page":4,)"
           R"("last_page_url":"https://api.example/p?page=4","next_page_url":"https://api.example/p?page=2",)"
           R"("path":"https://api.example/p","per_page":)"
        + QByteArray::number(count) + R"(,"prev_page_url":null,"to":)" + QByteArray::number(count)
        + R"(,"total":2000,"data":[)" + titles + "]}";
}

/// The home-sections reply: 20 rows of 100 titles each.
const QByteArray &homeSections()
{
    // The static is built on the first call, which each benchmark makes while building its
    // arguments, outside the timed loop; later calls reuse the same bytes.
    static const QByteArray json = [] {
        QByteArray out = "[";
        for (int row = 0; row < 20; ++row) {
            if (row)
                out += ',';
            // Each row nests a full 100-title page under "data" with ids row * 100 upward, so the
            // 20 rows together hold 2000 distinct titles.
            out += R"({"title":"Row )" + QByteArray::number(row) + R"(","style":"poster","category":)"
                + QByteArray::number(row) + R"(,"tag":"tag-)" + QByteArray::number(row) + R"(","data":)"
                + page(row * 100, 100) + "}";
        }
        return out + "]";
    }();
    return json;
}

/// One 500-title page of summaries (tag, category, genre or search list).
const QByteArray &titlePage()
{
    // This is the same page shape as one home row, but with 500 titles starting at id 0.
    static const QByteArray json = page(0, 500);
    return json;
}

/// One 500-title favourites page of full title records with cast, category and uploader.
const QByteArray &favouritesPage()
{
    static const QByteArray json = [] {
        QByteArray titles;
        for (int i = 0; i < 500; ++i) {
            QByteArray title = summary(i);
            // Dropping the summary's closing brace lets the extra fields go inside the same
            // object, and the appended text closes it again.
            title.chop(1);
            title += R"(,"comment_closed":0,"family":0,"large":"https://img.example/l.jpg","addby":7,"featured":0,)"
                     R"("alt":"Alt","comments_count":4,"cast":["A","B","C"],"director":["D"],"writer":["E","F"],)"
                     R"("has_skip_count":1,"skip_intro_count":80,"share_url":"https://share.example/x",)"
                     R"("actors":[{"name":"A","image":"https://img.example/a.jpg"},{"name":"B"}],)"
                     R"("uploader":{"id":7,"username":"editor","profileimg":"u.jpg"},"comments":[],"seasons":[]})";
            if (i)
                titles += ',';
            titles += title;
        }
        return R"({"data":[)" + titles + R"(],"current_page":1,"next_page_url":"https://api.example/f?page=2"})";
    }();
    return json;
}

// Bytes and items are scaled by the iteration count so the library can report bytes and titles per
// second; reply_kB records the reply's size.
void report(benchmark::State &state, const QByteArray &json, int titles)
{
    state.SetBytesProcessed(state.iterations() * json.size());
    state.SetItemsProcessed(state.iterations() * titles);
    state.counters["reply_kB"] = double(json.size()) / 1024.0;
}

template <class T>
void decodeReply(benchmark::State &state, const QByteArray &json, int titles)
{
    for (auto _ : state) {
        // A failed decode marks the run as errored instead of reporting a time for a reply that
        // was not understood. DoNotOptimize keeps the decoded value from being optimised away.
        auto out = lumo::json::decode<T>(json);
        if (!out)
            state.SkipWithError("reply did not decode");
        benchmark::DoNotOptimize(out);
    }
    report(state, json, titles);
}

void parseOnly(benchmark::State &state, const QByteArray &json, int titles)
{
    for (auto _ : state) {
        // This is the floor: only the JSON parse, with no mapping into reply types.
        QJsonDocument document = QJsonDocument::fromJson(json);
        benchmark::DoNotOptimize(document);
    }
    report(state, json, titles);
}

// Each Decode and QJsonDocumentOnly pair gets the same bytes and title count, so their difference
// is the decoder's own cost.
void BM_HomeSections2000_Decode(benchmark::State &s) { decodeReply<lumo::SectionsReply>(s, homeSections(), 2000); }
void BM_HomeSections2000_QJsonDocumentOnly(benchmark::State &s) { parseOnly(s, homeSections(), 2000); }
void BM_TitlePage500_Decode(benchmark::State &s) { decodeReply<lumo::TitlePageReply>(s, titlePage(), 500); }
void BM_TitlePage500_QJsonDocumentOnly(benchmark::State &s) { parseOnly(s, titlePage(), 500); }
void BM_FavouritesPage500_Decode(benchmark::State &s) { decodeReply<lumo::Favorite>(s, favouritesPage(), 500); }
void BM_FavouritesPage500_QJsonDocumentOnly(benchmark::State &s) { parseOnly(s, favouritesPage(), 500); }

BENCHMARK(BM_HomeSections2000_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeSections2000_QJsonDocumentOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitlePage500_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitlePage500_QJsonDocumentOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FavouritesPage500_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FavouritesPage500_QJsonDocumentOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
