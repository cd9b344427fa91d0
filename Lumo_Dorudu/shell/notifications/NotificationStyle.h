#pragma once

// Sizes of the notification list and its cards (font sizes before the tablet factor).
namespace lumo::notificationstyle {

inline constexpr int kRowHeight = 110;
inline constexpr int kSectionGap = 5;
inline constexpr int kListSideInset = 12;
inline constexpr int kListTopBelowBar = 40;

inline constexpr double kCardRadius = 12;
inline constexpr double kPosterRadius = 10;
inline constexpr int kPosterLeading = 12;
inline constexpr int kPosterWidth = 64;
inline constexpr int kPosterVertical = 10;
inline constexpr int kTextLeading = 10;
inline constexpr int kTextTrailing = 12;
inline constexpr int kTitleTop = 6;
inline constexpr int kDateTop = 4;
inline constexpr int kBodyTop = 10;
inline constexpr int kBodyBottom = 8;
inline constexpr double kTitleFont = 12;
inline constexpr double kDateFont = 10;
inline constexpr double kBodyFont = 12;
inline constexpr double kBodyLineSpacing = 8;

} // namespace lumo::notificationstyle
