#pragma once

// The live-TV pager, its tiles and the channel player, in points. Phone and tablet values sit
// side by side.

namespace lumo::tv_style {

inline constexpr int kHeaderHeightPhone = 70;
inline constexpr int kHeaderHeightTablet = 80;
inline constexpr int kBarSidePhone = 12;
inline constexpr int kBarSideTablet = 36;
inline constexpr int kBarRadius = 14;
inline constexpr int kButtonWidthPhone = 120;
inline constexpr int kButtonWidthTablet = 150;
inline constexpr int kButtonFontPhone = 14;
inline constexpr int kButtonFontTablet = 18;
inline constexpr int kButtonInset = 5;
inline constexpr double kSeparatorDelay = 0.2;

inline constexpr int kGridTop = 100;
inline constexpr int kGridSidePhone = 12;
inline constexpr int kGridSideTablet = 32;
inline constexpr int kInteritemSpacing = 10;
inline constexpr int kColumnsPhone = 2;
inline constexpr int kColumnsTablet = 3;
inline constexpr int kTabletWidthShrink = 20;
inline constexpr int kTabletHeightShrink = 10;

inline constexpr int kTileRadius = 12;
inline constexpr int kIconPhone = 60;
inline constexpr int kIconTablet = 80;
inline constexpr int kIconLiftPhone = 20;
inline constexpr int kIconLiftTablet = 40;
inline constexpr int kTitleDropPhone = 40;
inline constexpr int kTitleDropTablet = 60;
inline constexpr double kTitleWidthPhone = 0.4;
inline constexpr double kTitleWidthTablet = 0.3;
inline constexpr int kTitleHeight = 30;
inline constexpr double kTitleFontPhone = 16;
inline constexpr double kTitleFontTablet = 18;

// Player controls along the bottom, the close button at the top.
inline constexpr int kControlsHeight = 56;
inline constexpr int kControlMargin = 16;
inline constexpr int kControlButton = 44;

} // namespace lumo::tv_style
