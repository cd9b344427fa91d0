#pragma once

#include <QtGui/QColor>

// Sizes of the follow lists screen and its rows (phone and tablet values side by side; fonts before
// the tablet factor).
namespace lumo::followstyle {

inline constexpr int kCloseLeading = 10;
inline constexpr int kCloseSize = 30;
inline constexpr int kListSideInset = 12;
/// Below the navigation bar.
inline constexpr int kListTop = 80;
inline constexpr int kListBottom = 40;
inline constexpr int kSectionGap = 2;

inline constexpr int kRowHeightPhone = 45;
inline constexpr int kRowHeightTablet = 60;
inline constexpr int kRowRadius = 8;
inline constexpr int kRowInset = 12;
inline constexpr int kImageSizePhone = 30;
inline constexpr int kImageSizeTablet = 40;
inline constexpr int kImageRadiusPhone = 15;
inline constexpr int kImageRadiusTablet = 20;
inline constexpr int kNameHeight = 30;
inline constexpr double kNameFontPhone = 16;
inline constexpr double kNameFontTablet = 18;
inline constexpr int kFollowWidth = 100;
inline constexpr int kFollowHeight = 30;
inline constexpr int kFollowRadius = 6;
inline constexpr int kFollowInset = 5;
/// The follow button's blue, the platform's own.
inline const QColor kFollowBlue{0, 122, 255};

} // namespace lumo::followstyle
