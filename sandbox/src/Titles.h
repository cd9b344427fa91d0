#pragma once

#include "Service.h"

#include <set>
#include <vector>

namespace sandbox {

/// Column order of `SELECT * FROM titles`.
enum TitleCol {
    tId, tIsSeries, tCategory, tTitleEn, tTitleAr, tStoryEn, tStoryAr, tYear, tRuntime, tImdbRate, tViews,
    tAddDate, tLastUpdate, tGenres, tLanguages, tActors, tDirector, tWriter, tTags, tPoster, tFeatured, tHasSkip,
    tImdb, tUploader
};

/// What the viewer has marked: favourites and watched titles.
struct ViewerMarks {
    std::set<std::int64_t> favourites;
    std::set<std::int64_t> seen;
};

ViewerMarks marksOf(Call &call);
std::vector<Row> allTitles(Call &call);
Row titleOrThrow(Call &call, std::int64_t id);

QString posterPath(std::int64_t poster);
QString personImage(Call &call, std::int64_t image);
QJsonArray jsonArray(const QString &text);

/// Title records in the shapes of the full record, the list summary and the similar-title record.
QJsonObject fullTitle(Call &call, const Row &row, const ViewerMarks &marks);
QJsonObject summaryTitle(Call &call, const Row &row, const ViewerMarks &marks);
QJsonObject similarTitle(Call &call, const Row &row, const ViewerMarks &marks);
QJsonObject titleComment(Call &call, const Row &comment);
/// {id, nicename, profileimg, gender, user_img, user_img_full} and friends, from a `users` row id.
QJsonObject commentUser(Call &call, std::int64_t userId);

void registerCatalogue(httplib::Server &server, Service &service);

} // namespace sandbox
