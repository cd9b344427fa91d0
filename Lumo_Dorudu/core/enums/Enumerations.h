#pragma once

#include <QtCore/QString>

namespace lumo {

/// Sort settings of a tag, category, genre or search list; each goes on the wire as its text.
struct Tag_Category_Filter {
    enum class SortBy { id, adddate, lastupdate, imdbrate, year, views, genre, nothing };
    enum class SortType { desc, asc, nothing };

    SortBy sortById = SortBy::nothing;
    SortBy sortByYear = SortBy::nothing;
    SortBy sortByLastUpdate = SortBy::nothing;
    SortBy sortByGenre = SortBy::nothing;
    SortBy sortByViews = SortBy::nothing;
    SortBy sortByAddDate = SortBy::nothing;
    SortBy sortByImdbRate = SortBy::nothing;
    SortType sortType = SortType::nothing;

    friend bool operator==(const Tag_Category_Filter &, const Tag_Category_Filter &) = default;

    /// The only sort and filter value the application sends: every field `nothing`.
    static const Tag_Category_Filter defaultFilter;
};

inline const Tag_Category_Filter Tag_Category_Filter::defaultFilter{};

/// Which kind of list a "See All" opens; sent as "type".
enum class TypeOfSeeAll { tag, category };

/// Follow or unfollow; sent as "action".
enum class FollowingAction { follow, unfollow };

/// "id", "adddate", ... or the empty text for `nothing`.
QString rawValue(Tag_Category_Filter::SortBy value);
/// "desc", "asc" or the empty text for `nothing`.
QString rawValue(Tag_Category_Filter::SortType value);
QString rawValue(TypeOfSeeAll value);
QString rawValue(FollowingAction value);

} // namespace lumo
