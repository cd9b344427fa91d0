#pragma once

// Sizes of the side menu.
namespace lumo::sidemenustyle {

inline constexpr int kSectionHeader = 2;
inline constexpr int kSectionFooter = 1;
inline constexpr int kIconCard = 40;
inline constexpr double kIconCardRadius = 12;
inline constexpr int kIcon = 25;
inline constexpr int kTitleTrailing = 12;
/// Least space above and below a title of several lines.
inline constexpr int kTitleVerticalGap = 4;
inline constexpr int kNameTop = 10;
inline constexpr int kListTop = 20;
inline constexpr int kListTrailing = 10;
inline constexpr int kListBottom = 60;
inline constexpr int kLoginRowHeight = 50;

} // namespace lumo::sidemenustyle
