/*
 * Names the reuse identifiers under which list screens register their cell factories and later ask
 * for cells, one constant per cell kind, in a table group and a collection group. Each constant's
 * text is the same as its own name, so no two constants share a string, and a cell registered
 * under one identifier is not found under another.
 */
#pragma once

// Reuse identifiers of the application's table and collection cells, one per cell kind and list.

namespace lumo::cellid {

// Tables.
inline constexpr const char *DOWNLOAD_CELL_ID = "DOWNLOAD_CELL_ID";
inline constexpr const char *NOTIFICATION_TABLE_VIEW_CELL_ID = "NOTIFICATION_TABLE_VIEW_CELL_ID";
inline constexpr const char *SOCIAL_COMMENT_CELL_ID = "SOCIAL_COMMENT_CELL_ID";
inline constexpr const char *COMPANY_INFO_TABLE_VIEW_CELL_ID = "COMPANY_INFO_TABLE_VIEW_CELL_ID";
inline constexpr const char *COMMENT_TABLE_VIEW_CELL_ID = "COMMENT_TABLE_VIEW_CELL_ID";
inline constexpr const char *PROFILE_SETTINGS_TABLE_VIEW_CELL_ID = "PROFILE_SETTINGS_TABLE_VIEW_CELL_ID";
inline constexpr const char *REQUEST_REPLAY_TABLE_VIEW_CELL_ID = "REQUEST_REPLAY_TABLE_VIEW_CELL_ID";
inline constexpr const char *EPISODE_TABLE_VIEW_CELL_ID = "EPISODE_TABLE_VIEW_CELL_ID";
inline constexpr const char *REQUEST_TABLE_VIEW_CELL_ID = "REQUEST_TABLE_VIEW_CELL_ID";
inline constexpr const char *HOME_TABLE_VIEW_CELL_ID = "HOME_TABLE_VIEW_CELL_ID";
// Named without the _ID ending most others carry, and its text matches that name, so it must be
// spelled as it stands wherever it is registered or dequeued.
inline constexpr const char *SOCIAL_WALL_LIST_CELL = "SOCIAL_WALL_LIST_CELL";
inline constexpr const char *SERIES_TABLE_VIEW_CELL_ID = "SERIES_TABLE_VIEW_CELL_ID";
inline constexpr const char *SLIDE_MENU_TABLE_VIEW_CELL_ID = "SLIDE_MENU_TABLE_VIEW_CELL_ID";
inline constexpr const char *MOVIE_TABLE_VIEW_CELL_ID = "MOVIE_TABLE_VIEW_CELL_ID";
inline constexpr const char *FOLLOWINGS_FOLLOWERS_CELL_ID = "FOLLOWINGS_FOLLOWERS_CELL_ID";
inline constexpr const char *SOCIAL_MESSAGE_CELL_ID = "SOCIAL_MESSAGE_CELL_ID";

// Collections.
inline constexpr const char *MOVIE_COLLECTION_VIEW_CELL_ID = "MOVIE_COLLECTION_VIEW_CELL_ID";
inline constexpr const char *TAG_CATEGORY_COLLECTION_VIEW_CELL_ID = "TAG_CATEGORY_COLLECTION_VIEW_CELL_ID";
// Listed with the collections although its name has no COLLECTION_VIEW part.
inline constexpr const char *SOCIAL_PROFILE_CELL_ID = "SOCIAL_PROFILE_CELL_ID";
inline constexpr const char *TV_COLLECTION_VIEW_CELL_ID = "TV_COLLECTION_VIEW_CELL_ID";
inline constexpr const char *ACTOR_COLLECTION_VIEW_CELL_ID = "ACTOR_COLLECTION_VIEW_CELL_ID";

} // namespace lumo::cellid
