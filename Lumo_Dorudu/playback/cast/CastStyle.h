#pragma once

// Sizes of the cast chooser and the expanded controls.
namespace lumo::playback::cast_style {

inline constexpr int kButtonSize = 36;
inline constexpr int kChooserWidth = 320;
inline constexpr int kChooserRowHeight = 44;
inline constexpr int kChooserPadding = 16;
inline constexpr int kChooserRadius = 12;
inline constexpr double kTitleFontSize = 18;
inline constexpr double kRowFontSize = 15;
inline constexpr double kTimeFontSize = 13;
inline constexpr int kControlsSpacing = 14;
inline constexpr int kPlayButtonSize = 64;
/// The receiver's position is re-read this often while the controls are up.
inline constexpr int kPositionRefreshMs = 1000;
inline constexpr double kScrimAlpha = 0.85;

} // namespace lumo::playback::cast_style
