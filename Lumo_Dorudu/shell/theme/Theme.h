#pragma once

// Sizes, paddings and durations shared by the styled widgets and screen helpers, in points.
// Phone and tablet values sit side by side; pick with byIdiom().

namespace lumo::theme {

/// Font sizes are given in screen points (one per logical pixel); Qt's points are 96/72 larger.
inline constexpr double kQtPointsPerScreenPoint = 72.0 / 96.0;

/// Text of labels and text buttons grows by this factor on a tablet.
inline constexpr double kTabletFontFactor = 1.4;
/// Icons of icon buttons grow by this factor on a tablet, leaving the button's layout alone.
inline constexpr double kTabletIconScale = 1.2;

/// Text fields and text views use a fixed size whatever the caller wants.
inline constexpr double kInputFontSizePhone = 16;
inline constexpr double kInputFontSizeTablet = 20;

// Text view placeholder: its own size before the label's tablet factor, its place and the inset.
inline constexpr double kTextViewPlaceholderSizePhone = 14;
inline constexpr double kTextViewPlaceholderSizeTablet = 16;
inline constexpr int kTextViewPlaceholderTop = 4;
inline constexpr int kTextViewPlaceholderHeight = 25;
inline constexpr int kTextViewLeftInset = 15;

// Left icon of a text field: placed at (5, 10) inside its square container, half its side.
inline constexpr int kTextFieldIconX = 5;
inline constexpr int kTextFieldIconY = 10;

/// Bottom content inset of a compact text button (top is 0, sides are the caller's inset).
inline constexpr int kCompactButtonBottomInset = 3;

// Rounded progress bar of episode rows.
inline constexpr int kProgressTrackRadius = 12;
inline constexpr int kProgressBarRadius = 6;
inline constexpr int kProgressBarSideInset = 6;
inline constexpr int kProgressBarHeight = 3;
inline constexpr double kProgressInitial = 0.5;

// Section header of the home, films and series tables.
inline constexpr double kSectionTitleFontSize = 24;
inline constexpr double kSeeAllFontSize = 14;
inline constexpr int kSeeAllInset = 5;
inline constexpr int kSectionHeaderTop = 5;
inline constexpr int kSectionHeaderRowHeight = 30;
inline constexpr int kSectionHeaderHeightTablet = 50;
inline constexpr int kSectionHeaderHeightHomePhone = 35;
inline constexpr int kSectionHeaderHeightListPhone = 40;

/// Rounded bar behind tab pagers.
inline constexpr int kPagerBarRadius = 14;

// Notice shown instead of a comment input to viewers who are not logged in.
inline constexpr double kNoticeFontSizePhone = 18;
inline constexpr double kNoticeFontSizeTablet = 20;
inline constexpr int kNoticeSideInset = 12;
inline constexpr int kNoticeRadius = 10;
inline constexpr double kNoticeAlpha = 0.7;

// "No data" label of empty request tables.
inline constexpr int kNoDataLabelWidth = 200;
inline constexpr int kNoDataLabelHeight = 40;

// Empty state: picture, message overlapping its bottom, retry button below.
inline constexpr int kIllustrationImageWidth = 250;
inline constexpr int kIllustrationImageHeight = 300;
inline constexpr int kIllustrationLabelOverlap = 20;
inline constexpr int kIllustrationLabelHeight = 40;
inline constexpr double kIllustrationFontSize = 16;
inline constexpr int kIllustrationButtonGap = 10;
inline constexpr int kIllustrationButtonWidthPhone = 100;
inline constexpr int kIllustrationButtonWidthTablet = 140;
inline constexpr int kIllustrationButtonHeightPhone = 30;
inline constexpr int kIllustrationButtonHeightTablet = 50;
inline constexpr int kIllustrationButtonRadius = 8;
inline constexpr int kIllustrationButtonInset = 5;

// Loading overlay: the animation is the same size on every device; only the text line grows.
inline constexpr int kLoadingAnimationSide = 200;
inline constexpr double kLoadingTextFontSize = 14;
inline constexpr int kLoadingTextHeightPhone = 30;
inline constexpr int kLoadingTextHeightTablet = 40;

/// The keyboard helper reports this much more than the keyboard's height.
inline constexpr int kKeyboardExtraLift = 20;

// Navigation title at the trailing end of the bar.
inline constexpr int kNavigationTitleTag = 10;
inline constexpr double kNavigationTitleFontSizePhone = 18;
inline constexpr double kNavigationTitleFontSizeTablet = 20;
inline constexpr int kNavigationTitleTrailing = 10;
inline constexpr int kNavigationTitleHeight = 30;

// Separator after tab pager buttons.
inline constexpr double kSeparatorWidth = 0.2;
inline constexpr double kSeparatorAlpha = 0.4;

/// Corner radius of the tab bar's centre rhombus.
inline constexpr double kRhombusCornerRadius = 8;

// Poster cells: a third of the width on a phone, fixed on a tablet.
inline constexpr double kPosterAspect = 1.6;
inline constexpr double kPosterTabletWidth = 150;
inline constexpr double kPosterTabletHeight = 240;
inline constexpr int kPosterGridSpacing = 2;
inline constexpr int kPosterRowSpacing = 8;

// Download banner at the bottom of the screen.
inline constexpr int kBannerHeight = 120;
inline constexpr int kBannerTopMargin = 200;

// Pop-up presenter shadow.
inline constexpr double kPopupShadowOpacity = 0.5;
inline constexpr double kPopupShadowRadius = 10;

} // namespace lumo::theme
