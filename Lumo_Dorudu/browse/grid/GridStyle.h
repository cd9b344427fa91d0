#pragma once

// Placement of the paged poster grids, in points. Phone and tablet values sit side by side.

namespace lumo::grid_style {

// Genre and actor grids: inset on three sides, below the navigation bar.
inline constexpr int kNameGridSide = 12;
inline constexpr int kNameGridTop = 20;

// Search: results below the field, which sits in the navigation bar.
inline constexpr int kSearchGridSide = 20;
inline constexpr int kSearchGridTop = 2;
inline constexpr int kSearchFieldHeightPhone = 30;
inline constexpr int kSearchFieldHeightTablet = 50;
inline constexpr double kSearchFieldWidthDivisor = 1.5;
inline constexpr int kSearchFieldRadius = 4;
inline constexpr int kSearchFieldIconWidth = 40;
inline constexpr int kSuggestionWidth = 250;
inline constexpr int kSuggestionRowHeight = 40;
inline constexpr int kSuggestionOffset = 30;
inline constexpr int kSuggestionRadius = 6;

// Favourites and history pages.
inline constexpr int kPersonalGridSidePhone = 12;
inline constexpr int kPersonalGridSideTablet = 32;
inline constexpr int kPersonalGridTop = 120;
inline constexpr int kPersonalGridBottom = 12;
inline constexpr int kPersonalHeaderSide = 12;
inline constexpr int kPersonalHeaderTop = 50;
inline constexpr int kPersonalHeaderHeight = 80;
inline constexpr int kPersonalBarRadius = 10;
inline constexpr int kPersonalButtonWidth = 100;
inline constexpr int kPersonalButtonHeight = 70;
inline constexpr int kPersonalButtonFontSize = 16;
inline constexpr int kPersonalButtonInset = 5;
inline constexpr double kSeparatorDelay = 0.2;

} // namespace lumo::grid_style
