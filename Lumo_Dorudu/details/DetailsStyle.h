#pragma once

// Sizes of the title details page, its strips, the report form, the season pages and the
// comments screen, in points. Phone and tablet values sit side by side.

namespace lumo::details_style {

// Page frame.
inline constexpr int kPageSidePhone = 12;
inline constexpr int kPageSideTablet = 32;
inline constexpr int kPageTop = 20;
inline constexpr int kPageBottom = 12;
inline constexpr double kPosterHeightShare = 0.85;
inline constexpr int kPosterRadius = 18;
inline constexpr int kBlockInsetPhone = 12;
inline constexpr int kBlockInsetTablet = 44;

// Header bar.
inline constexpr int kHeaderHeight = 40;
inline constexpr int kHeaderButton = 25;
inline constexpr int kHeaderSpacing = 5;

// Play disc.
inline constexpr int kPlayDiscPhone = 60;
inline constexpr int kPlayDiscTablet = 80;
inline constexpr int kPlayLiftPhone = 120;
inline constexpr int kPlayLiftTablet = 150;
inline constexpr double kPlayDiscAlpha = 0.4;

// Title block.
inline constexpr double kTitleWidthShare = 1 / 1.2;
inline constexpr int kTitleTopPhone = 20;
inline constexpr int kTitleTopTablet = 30;
inline constexpr int kTitleExtraTablet = 40;
inline constexpr int kGenresPerRow = 4;
inline constexpr int kGenreHeightPhone = 25;
inline constexpr int kGenreHeightTablet = 40;
inline constexpr double kGenreFontPhone = 12;
inline constexpr double kGenreFontTablet = 14;
inline constexpr double kGenreRadius = 7;
inline constexpr int kGenreInset = 5;
inline constexpr double kGenreBorderWidth = 0.6;
inline constexpr double kTitleFontPhone = 20;
inline constexpr double kTitleFontTablet = 28;
// The title block: the title's and the views' rows, and the genre rows between them.
inline constexpr int kTitleRowHeight = 30;
inline constexpr int kGenreRowHeight = 20;
inline constexpr int kGenreRowSpacing = 14;
inline constexpr double kViewsFontPhone = 20;
inline constexpr double kViewsFontTablet = 25;

// Action row and labels.
inline constexpr double kActionsWidthSharePhone = 1 / 1.2;
inline constexpr double kActionsWidthShareTablet = 1 / 1.5;
inline constexpr int kActionsHeightPhone = 35;
inline constexpr int kActionsHeightTablet = 50;
inline constexpr int kActionsTopPhone = 10;
inline constexpr int kActionsTopTablet = 20;
inline constexpr int kActionIcon = 25;
inline constexpr double kActionFontPhone = 12;
inline constexpr double kActionFontTablet = 14;
inline constexpr int kLabelsHeightPhone = 80;
inline constexpr int kLabelsHeightTablet = 90;
inline constexpr int kStoryTop = 40;
inline constexpr double kStoryFontPhone = 14;
inline constexpr double kStoryFontTablet = 18;

// Strips and comment row.
inline constexpr int kCastHeightPhone = 120;
inline constexpr int kCastHeightTablet = 200;
inline constexpr int kCastTitleHeight = 30;
inline constexpr int kSimilarHeight = 201;
inline constexpr int kSimilarTitleHeight = 20;
inline constexpr int kStripSpacing = 10;
inline constexpr int kSimilarCellWidth = 110;
inline constexpr int kSimilarCellHeight = 176;
inline constexpr int kSimilarCellSpacing = 8;
inline constexpr int kCommentRowHeight = 60;
inline constexpr double kStripTitleFontPhone = 18;
inline constexpr double kStripTitleFontTablet = 20;

// The full similar-titles grid: inset on three sides, below the navigation bar.
inline constexpr int kSimilarGridSide = 12;
inline constexpr int kSimilarGridTop = 20;

// Seasons.
inline constexpr int kSeasonTabSize = 70;
inline constexpr int kSeasonBarHeight = 70;
inline constexpr double kSeasonSeparatorDelay = 0.2;
inline constexpr int kSeasonTableTop = 120;
inline constexpr int kEpisodeRowHeight = 70;
inline constexpr int kEpisodeGapAbove = 6;
inline constexpr int kEpisodeGapBelow = 4;
inline constexpr int kEpisodePosterPhone = 50;
inline constexpr int kEpisodePosterTablet = 60;
inline constexpr int kEpisodeDownloadPhone = 40;
inline constexpr int kEpisodeDownloadTablet = 60;

// Comments.
inline constexpr int kCommentResetInset = 100;
inline constexpr int kCommentGapAbove = 4;
inline constexpr int kCommentGapBelow = 1;

// Comment row: the photo, and beside it a bubble of name, text and age.
inline constexpr int kCommentInset = 12;
inline constexpr int kCommentPhotoPhone = 30;
inline constexpr int kCommentPhotoTablet = 40;
inline constexpr int kCommentBubbleGap = 12;
inline constexpr int kCommentBubbleTop = 4;
inline constexpr int kCommentBubbleBottom = 6;
inline constexpr int kCommentBubbleMaxWidth = 200;
inline constexpr int kCommentBubbleMargin = 8;
inline constexpr int kCommentBubbleRadius = 8;
inline constexpr int kCommentBubbleSpacing = 5;
inline constexpr int kCommentNameHeight = 25;
inline constexpr double kCommentNameFontPhone = 14;
inline constexpr double kCommentNameFontTablet = 16;
inline constexpr double kCommentBodyFontPhone = 12;
inline constexpr double kCommentBodyFontTablet = 14;
inline constexpr double kCommentAgeFontPhone = 10;
inline constexpr double kCommentAgeFontTablet = 12;
/// The platform's system pink, shown while a commenter's photo is missing.
inline constexpr unsigned kCommentPhotoPlaceholder = 0xFF2D55;

} // namespace lumo::details_style
