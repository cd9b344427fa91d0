#pragma once

// Sizes of the downloads tab: its pager, its lists and their rows (fonts before the tablet factor).
namespace lumo::downloadsstyle {

// Pager.
inline constexpr int kHeaderSideInset = 12;
inline constexpr int kHeaderTopBelowBar = 50;
inline constexpr int kHeaderHeight = 70;
inline constexpr int kBarButtonWidth = 120;
inline constexpr int kBarButtonHeight = 60;
inline constexpr int kBarButtonSideInset = 5;
inline constexpr int kBarCornerRadius = 10;
inline constexpr double kBarFontSize = 16;
inline constexpr double kSeparatorDelay = 0.2;

// Lists.
inline constexpr int kListSideInset = 12;
inline constexpr int kListTopBelowBar = 120;
inline constexpr int kSectionGap = 5;
inline constexpr double kFinishedReloadDelay = 2.0;

// Running row.
inline constexpr int kRowInset = 12;
inline constexpr int kRowPosterTop = 6;
inline constexpr int kRowPosterWidth = 72;
inline constexpr int kRowPosterHeight = 110;
inline constexpr double kRowPosterRadius = 8;
inline constexpr int kRowNameTop = 12;
inline constexpr int kRowNameHeight = 30;
inline constexpr int kRowStackTop = 6;
inline constexpr int kRowStackBottom = 4;
inline constexpr int kRowStackSpacing = 4;
inline constexpr int kPanelWidth = 72;
inline constexpr int kPanelHeightPhone = 35;
inline constexpr int kPanelHeightTablet = 40;
inline constexpr int kPanelButtonSize = 18;
inline constexpr double kRowCornerRadius = 8;
inline constexpr double kRowNameFontPhone = 16;
inline constexpr double kRowNameFontTablet = 18;

// One file download inside a running row.
inline constexpr int kItemHeight = 80;
inline constexpr int kItemPanelLeading = 6;
inline constexpr int kItemPanelTrailing = 10;
inline constexpr int kItemPanelTop = 5;
inline constexpr int kItemPanelHeightFilm = 30;
inline constexpr int kItemPanelHeightEpisode = 40;
inline constexpr double kItemPanelRadius = 10;
inline constexpr int kItemInset = 12;
inline constexpr int kItemNameHeight = 20;
inline constexpr int kItemBarHeight = 6;
inline constexpr int kItemFilmBarTrailing = 35;
inline constexpr double kItemEpisodeBarFraction = 1 / 2.7;
inline constexpr int kItemPercentGap = 6;
inline constexpr int kItemPercentWidth = 30;
inline constexpr int kItemPercentHeight = 16;
inline constexpr int kItemTextHeight = 25;
inline constexpr int kItemButtonSize = 15;
inline constexpr int kItemDeleteTrailing = 8;
inline constexpr int kItemButtonGap = 6;
inline constexpr double kItemSizeFontPhone = 10;
inline constexpr double kItemSizeFontTablet = 16;
inline constexpr double kItemSmallFontPhone = 10;
inline constexpr double kItemSmallFontTablet = 14;

// Finished row.
inline constexpr int kDonePosterTop = 6;
inline constexpr int kDonePosterWidth = 65;
inline constexpr int kDonePosterHeight = 80;
inline constexpr double kDonePosterRadius = 6;
inline constexpr int kDoneTitleHeight = 30;
inline constexpr int kDoneTitleOffset = 10;
inline constexpr int kDoneTrashSize = 15;
inline constexpr int kDoneStackTop = 10;
inline constexpr int kDoneStackBottom = 12;
inline constexpr int kDoneStackSideMargin = 5;
inline constexpr int kDoneLineHeight = 25;
inline constexpr int kDoneSeparatorHeight = 2;
inline constexpr int kDoneStackSpacing = 4;
inline constexpr double kDoneTitleFontPhone = 16;
inline constexpr double kDoneTitleFontTablet = 18;
inline constexpr double kDoneLineFontPhone = 12;
inline constexpr double kDoneLineFontTablet = 14;

} // namespace lumo::downloadsstyle
