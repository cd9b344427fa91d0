#pragma once

// Sizes of the post comments screen, phone and tablet values side by side.

namespace lumo::comments_style {

inline constexpr int kTableSide = 12;
/// Below the navigation bar, and above the docked bar.
inline constexpr int kTableTop = 50;
inline constexpr int kTableBottom = 12;
/// The gap above every comment.
inline constexpr int kSectionGap = 10;

inline constexpr int kPicturePhone = 30;
inline constexpr int kPictureTablet = 40;
inline constexpr double kPictureRadiusPhone = 15;
inline constexpr double kPictureRadiusTablet = 20;
inline constexpr int kRowLeading = 12;
inline constexpr int kRowTop = 10;
inline constexpr int kRowBottom = 10;
inline constexpr int kBubbleGap = 12;
/// The bubble holding name, text and age: never wider than this, with this padding.
inline constexpr int kBubbleMaxWidth = 200;
inline constexpr int kBubblePadding = 8;
inline constexpr int kBubbleSpacing = 10;
inline constexpr double kBubbleRadius = 8;

inline constexpr double kNameSizePhone = 16;
inline constexpr double kNameSizeTablet = 18;
inline constexpr double kBodySizePhone = 16;
inline constexpr double kBodySizeTablet = 18;
inline constexpr double kDateSizePhone = 12;
inline constexpr double kDateSizeTablet = 14;

/// The guest notice docked in place of the input bar.
inline constexpr int kNoticeHeightPhone = 60;
inline constexpr int kNoticeHeightTablet = 100;

} // namespace lumo::comments_style
