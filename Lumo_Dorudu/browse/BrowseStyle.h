#pragma once

// Sizes of the home screen, its sections and slider, the poster cell and the "See All" grid, in
// points. Phone and tablet values sit side by side.

namespace lumo::browse_style {

// Poster cell.
inline constexpr int kStarDiscPhone = 28;
inline constexpr int kStarDiscTablet = 40;
inline constexpr int kStarPhone = 18;
inline constexpr int kStarTablet = 24;
inline constexpr int kStarInset = 5;
inline constexpr int kRibbonOverhang = 40;
inline constexpr int kRibbonHeightPhone = 25;
inline constexpr int kRibbonHeightTablet = 40;
inline constexpr double kRibbonLift = 1.44; // the band's bottom lies width / 1.44 above the centre
inline constexpr double kRibbonAngle = -45; // degrees, counter-clockwise on screen
inline constexpr int kRibbonTextHeight = 30;
inline constexpr double kRibbonFontSize = 11;
inline constexpr int kPosterRadius = 10;

// Home screen: top bar and table.
inline constexpr int kTopBarTop = 40;
inline constexpr int kTopBarSide = 20;
inline constexpr int kTopBarHeightPhone = 45;
inline constexpr int kTopBarHeightTablet = 80;
inline constexpr int kTableTopGap = 6;

// Home table rows.
inline constexpr int kRowHeightPhone = 180;
inline constexpr int kRowHeightTablet = 250;
inline constexpr int kTvRowHeightPhone = 75;
inline constexpr int kTvRowHeightTablet = 120;
inline constexpr int kHeaderHeightPhone = 35;
inline constexpr int kHeaderHeightTablet = 50;
inline constexpr int kTvHeaderHeight = 4;
inline constexpr int kFooterHeight = 2;
inline constexpr int kStripSpacing = 8;
inline constexpr int kTvRowSideInsetPhone = 16;
inline constexpr int kTvRowSideInsetTablet = 45;
inline constexpr int kTvRowRadius = 12;
inline constexpr int kTvIconPhone = 30;
inline constexpr int kTvIconTablet = 45;
inline constexpr double kTvTitleSizePhone = 16;
inline constexpr double kTvTitleSizeTablet = 18;
// The row's icon stands this far below the card's top, its title this far below the icon, in a
// line of this height (taller when the font's line is).
inline constexpr int kTvIconTop = 8;
inline constexpr int kTvTitleGap = 6;
inline constexpr int kTvTitleHeight = 30;

// Slider.
inline constexpr int kSliderHeightPhone = 280;
inline constexpr int kSliderHeightTablet = 550;
inline constexpr int kSliderSpacing = 10;
inline constexpr int kSliderRadius = 20;
inline constexpr int kPlayDisc = 60;
inline constexpr double kPlayDiscAlpha = 0.4;
inline constexpr int kDotRadius = 4;
inline constexpr int kDotSpacing = 6;
inline constexpr int kIndicatorWidth = 200;
inline constexpr int kIndicatorHeight = 20;
inline constexpr int kIndicatorBottom = 20;

// Poster grids.
inline constexpr int kGridSpacing = 2;
inline constexpr int kGridTopGap = 10;

} // namespace lumo::browse_style
