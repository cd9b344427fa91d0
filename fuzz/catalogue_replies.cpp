// Feeds arbitrary bytes to every catalogue reply decoder, the check replies and the action reply,
// and reads what decodes the way the screens do. Any crash, sanitizer report or hang is a bug.
//
// Build and run (see README, "Benchmarks and fuzzing"):
//   build-fuzz/fuzz/fuzz_catalogue_replies -dict=fuzz/catalogue_replies.dict \
//       -max_total_time=600 fuzz-corpus tests/catalogue/fixtures

#include "catalogue/CatalogueReplies.h"
#include "catalogue/TitleLists.h"
#include "core/check/Check.h"
#include "core/network/ResponseModel.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

volatile std::size_t sink = 0;

template <class Summary>
void touchSummaries(const std::vector<Summary> &titles)
{
    for (const auto &t : titles)
        sink = sink + std::size_t(t.idOrZero()) + t.posterAddress().size() + (t.isFavourite() ? 1 : 0)
               + (t.badge() ? t.badge()->size() : 0);
}

void touch(const lumo::Movie &m)
{
    sink = sink + m.durationText().size() + m.firstLanguage().size() + std::size_t(m.idOrZero())
           + (m.badge() ? 1 : 0) + (m.belongsOnFilmsPage() ? 1 : 0);
    for (const auto &season : m.seasonList())
        for (const auto &episode : season.episodeList())
            sink = sink + episode.mediaKey().size() + episode.label().size();
    lumo::Movie copy = m;
    copy.reverseComments();
    if (copy.comments)
        for (const auto &c : *copy.comments)
            sink = sink + (c.writtenAt() ? 1 : 0);
}

template <class Page>
void touchPage(const Page &page)
{
    std::vector<lumo::Movie> films, series;
    lumo::appendPage(films, page, &lumo::Movie::belongsOnFilmsPage);
    lumo::appendPage(series, page, &lumo::Movie::belongsOnSeriesPage);
    for (const auto &m : films)
        touch(m);
    lumo::markFavourite(series, 1, true);
}

template <class T, class Use>
void tryDecode(const QJsonValue &value, Use use)
{
    if (const auto out = lumo::json::decodeValue<T>(value))
        use(*out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    // The full path once (parse and decode), then the other decoders on the parsed value.
    lumo::json::DecodeError error;
    if (const auto movie = lumo::json::decode<lumo::Movie>(bytes, &error))
        touch(*movie);
    else
        sink = sink + error.toString().size();

    const QJsonValue value = lumo::json::parse(bytes);
    if (value.isUndefined())
        return 0;

    tryDecode<lumo::Movie::MovieComment>(value, [](const auto &c) { sink = sink + (c.writtenAt() ? 1 : 0); });
    tryDecode<lumo::Actor>(value, [](const auto &p) { touchPage(p); });
    tryDecode<lumo::Favorite>(value, [](const auto &p) { touchPage(p); });
    tryDecode<lumo::History>(value, [](const auto &p) { touchPage(p); });
    tryDecode<lumo::SliderReply>(value, [](const auto &items) {
        for (const auto &s : items)
            sink = sink + std::size_t(s.idOrZero()) + s.posterAddress().size();
    });
    tryDecode<lumo::SectionsReply>(value, [](auto rows) {
        for (const auto &row : rows) {
            touchSummaries(row.titles());
            sink = sink + (row.seeAllTag() ? 1 : 0);
        }
        lumo::insertLiveTvPlaceholder(rows);
        lumo::markFavouriteInRows(rows, 1, true);
    });
    tryDecode<lumo::MovieSectionsReply>(value, [](auto rows) {
        for (const auto &row : rows) {
            touchSummaries(row.titles());
            sink = sink + std::size_t(row.categoryIdOrZero());
        }
        lumo::markFavouriteInRows(rows, 1, false);
    });
    tryDecode<lumo::SeriesSectionsReply>(value, [](const auto &rows) {
        for (const auto &row : rows)
            touchSummaries(row.titles());
    });
    tryDecode<lumo::TitlePageReply>(value, [](const auto &page) {
        std::vector<lumo::Section::SectionData::SectionDataDetails> list;
        lumo::appendPage(list, page);
        touchSummaries(list);
    });
    tryDecode<lumo::SimilarMoviesReply>(value, [](auto items) {
        touchSummaries(items);
        lumo::markFavourite(items, 1, true);
    });
    tryDecode<lumo::TVReply>(value, [](const auto &groups) {
        for (const auto &group : groups)
            for (const auto &channel : group.channelList())
                sink = sink + channel.imageAddress().size() + (channel.streamUrl() ? 1 : 0);
    });
    // The server check, the update check, action replies and the list of titles' names.
    tryDecode<lumo::Check>(value, [](const auto &check) {
        const bool beta = check.isBeta(QStringLiteral("1.0.0"));
        sink = sink + check.apiAddress().size() + (check.showsTV(beta) ? 1 : 0);
    });
    tryDecode<lumo::CheckApplicationUpdate>(value, [](const auto &update) {
        sink = sink + update.message.size() + (update.isFound() ? 1 : 0);
    });
    tryDecode<lumo::ResponseModel>(value, [](const auto &reply) { sink = sink + (reply.message ? 1 : 0); });
    tryDecode<std::vector<QString>>(value, [](const auto &names) { sink = sink + names.size(); });
    return 0;
}
