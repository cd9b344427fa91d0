#pragma once

// The films and series tabs, in points. Phone and tablet values sit side by side.

namespace lumo::tab_style {

inline constexpr int kRowHeightPhone = 180;
inline constexpr int kRowHeightTablet = 250;
inline constexpr int kFooterHeight = 2;
inline constexpr int kFooterViewHeight = 1;
inline constexpr int kPosterSpacing = 8;
inline constexpr int kTableSide = 20;
inline constexpr int kTableTop = 40;

} // namespace lumo::tab_style
