#pragma once

// Sizes of the social wall and its post cards (phone sizes; fonts before the tablet factor).
namespace lumo::wallstyle {

// Screen.
inline constexpr int kSideInset = 12;
/// The composer box sits this far below the navigation bar.
inline constexpr int kComposerTop = 60;
inline constexpr int kComposerHeight = 60;
inline constexpr int kTableTopGap = 10;
inline constexpr int kTableBottomGap = 10;
inline constexpr int kSectionGap = 10;

// Post card.
inline constexpr int kCardRadius = 10;
inline constexpr int kTopRowLeading = 12;
inline constexpr int kTopRowTop = 6;
inline constexpr int kTopRowHeight = 45;
inline constexpr int kTopRowMargin = 10;
inline constexpr int kTopRowSpacing = 10;
inline constexpr int kAvatarWidth = 42;
inline constexpr int kAvatarRadius = 10;
inline constexpr int kNameDateSpacing = 5;
inline constexpr int kMenuButtonSize = 30;
inline constexpr int kBodyInset = 10;
inline constexpr int kBodyTop = 6;
inline constexpr int kBodySpacing = 14;
inline constexpr int kMediaHeight = 350;
inline constexpr int kMediaRadius = 10;
inline constexpr int kPlayButtonSize = 50;
/// Room below the body for the counters.
inline constexpr int kBodyBottom = 40;
inline constexpr int kCounterTop = 10;
/// The counters' row; it and the room below the body grow to a line of the counters' font.
inline constexpr int kCounterHeight = 30;
inline constexpr int kCounterIconSize = 25;
inline constexpr int kCounterSpacing = 12;
inline constexpr double kNameFont = 16;
inline constexpr double kDateFont = 12;
inline constexpr double kDateAlpha = 0.6;
inline constexpr double kBodyFont = 14;
inline constexpr double kCounterFont = 12;

// Photo viewer and video player.
inline constexpr int kViewerMargin = 16;
inline constexpr int kViewerButton = 44;
inline constexpr int kPlayerControlsHeight = 64;

} // namespace lumo::wallstyle
