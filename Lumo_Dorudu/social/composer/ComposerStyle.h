#pragma once

// Sizes of the post composer, phone and tablet values side by side.

namespace lumo::composer_style {

inline constexpr int kSidePhone = 12;
inline constexpr int kSideTablet = 32;
inline constexpr int kPicturePhone = 50;
inline constexpr int kPictureTablet = 70;
inline constexpr int kPictureTop = 60;
inline constexpr double kPictureRadius = 10;
inline constexpr int kNameGap = 12;
inline constexpr int kNameHeight = 40;
inline constexpr double kNameSizePhone = 18;
inline constexpr double kNameSizeTablet = 20;
inline constexpr int kGapPhone = 25;
inline constexpr int kGapTablet = 30;

/// The post text: at most this many characters, and never shorter than kTextMinHeight.
inline constexpr int kMaxPostLength = 160;
inline constexpr int kTextMinHeight = 50;
inline constexpr double kTextRadius = 15;
inline constexpr double kTextSizePhone = 16;
inline constexpr double kTextSizeTablet = 18;
/// The height change of the text view is animated over this time.
inline constexpr double kTextGrowDuration = 0.2;

inline constexpr int kPreviewHeightPhone = 350;
inline constexpr int kPreviewHeightTablet = 700;
inline constexpr double kPreviewRadius = 10;
/// The dark strip along the preview's bottom that marks a video, and its camera icon.
inline constexpr int kVideoBarHeight = 40;
inline constexpr double kVideoBarAlpha = 0.5;
inline constexpr int kVideoIcon = 40;

inline constexpr int kProgressGap = 10;
inline constexpr int kProgressHeight = 4;

inline constexpr int kBarHeightPhone = 65;
inline constexpr int kBarHeightTablet = 80;
inline constexpr int kBarBottomPhone = 25;
inline constexpr int kBarBottomTablet = 45;
inline constexpr double kBarRadius = 10;
inline constexpr int kBarInsetX = 4;
inline constexpr int kBarInsetY = 2;
inline constexpr int kMediaBoxLeading = 10;
inline constexpr int kMediaBoxInsetY = 4;
inline constexpr int kMediaBoxWidth = 55;
inline constexpr int kMediaIconInset = 4;
inline constexpr int kPostButtonWidth = 100;
inline constexpr int kPostButtonHeight = 40;
inline constexpr int kPostButtonTrailing = 12;
inline constexpr double kPostButtonRadius = 20;
inline constexpr double kPostButtonSizePhone = 16;
inline constexpr double kPostButtonSizeTablet = 18;
/// Bar buttons while an upload runs.
inline constexpr double kBusyAlpha = 0.5;

/// A chosen photo is sent as JPEG at this quality.
inline constexpr int kJpegQuality = 90;

} // namespace lumo::composer_style
