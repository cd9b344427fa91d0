#pragma once

#include <QtGui/QColor>

// Sizes of the social profile screen: its head, counters row and posts grid (phone and tablet
// values side by side; fonts before the tablet factor).
namespace lumo::profilestyle {

// Screen.
inline constexpr int kSideInset = 12;
inline constexpr int kHeadTop = 20;
/// The head takes this share of the screen's height.
inline constexpr double kHeadHeightShare = 1.0 / 3.0;
inline constexpr int kCountersGap = 12;
inline constexpr int kCountersHeight = 60;
inline constexpr int kGridGap = 20;
inline constexpr int kGridBottom = 20;
inline constexpr int kGridSpacing = 2;

// Head.
inline constexpr int kPictureRadius = 20;
/// The name's row; it grows to a line of the name's font where that is taller.
inline constexpr int kNameHeight = 30;
inline constexpr int kPictureNameSpacing = 10;
inline constexpr int kPictureStackHeight = 160;
inline constexpr int kPictureStackWidthPhone = 130;
inline constexpr int kPictureStackWidthTablet = 180;
inline constexpr double kNameFontPhone = 15;
inline constexpr double kNameFontTablet = 18;
inline constexpr int kButtonWidth = 120;
inline constexpr int kButtonSpacing = 10;
inline constexpr int kButtonRowHeight = 50;
inline constexpr int kButtonHeight = 36;
inline constexpr int kButtonRowTop = 10;
inline constexpr int kButtonRadius = 8;
inline constexpr int kButtonInset = 5;
inline constexpr double kButtonFontPhone = 16;
inline constexpr double kButtonFontTablet = 18;
/// The buttons' blue, the platform's own.
inline const QColor kButtonBlue{0, 122, 255};

// Counters.
inline constexpr int kCountersRadius = 12;
inline constexpr double kCounterTitleFont = 14;
inline constexpr double kCounterNumberFont = 20;

// Grid cell.
inline constexpr int kPostRadius = 8;
inline constexpr int kVideoBandHeight = 35;
inline constexpr double kVideoBandAlpha = 0.4;
inline constexpr int kVideoIconSize = 30;
inline constexpr int kVideoIconTrailing = 12;

} // namespace lumo::profilestyle
