/*
 * Turns the sort, list-kind and follow enums into the exact texts the endpoint puts in its query
 * items; a `nothing` sort value becomes the empty text.
 */
#include "Enumerations.h"

namespace lumo {

QString rawValue(Tag_Category_Filter::SortBy value)
{
    using S = Tag_Category_Filter::SortBy;
    switch (value) {
    case S::id: return QStringLiteral("id");
    case S::adddate: return QStringLiteral("adddate");
    case S::lastupdate: return QStringLiteral("lastupdate");
    case S::imdbrate: return QStringLiteral("imdbrate");
    case S::year: return QStringLiteral("year");
    case S::views: return QStringLiteral("views");
    case S::genre: return QStringLiteral("genre");
    case S::nothing: return QString();
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer, which
    // also gives the empty text.
    return {};
}

QString rawValue(Tag_Category_Filter::SortType value)
{
    using S = Tag_Category_Filter::SortType;
    switch (value) {
    case S::desc: return QStringLiteral("desc");
    case S::asc: return QStringLiteral("asc");
    case S::nothing: return QString();
    }
    return {};
}

QString rawValue(TypeOfSeeAll value)
{
    // Every value but tag gives "category".
    return value == TypeOfSeeAll::tag ? QStringLiteral("tag") : QStringLiteral("category");
}

QString rawValue(FollowingAction value)
{
    return value == FollowingAction::follow ? QStringLiteral("follow") : QStringLiteral("unfollow");
}

} // namespace lumo
