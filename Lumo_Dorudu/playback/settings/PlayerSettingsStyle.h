#pragma once

// Sizes of the player-settings screen and its subtitle block, in screen points (phone, tablet
// pairs; font sizes before the tablet factor of the widget factories).

#include "shell/theme/Fonts.h"

#include <QtCore/QSize>

namespace lumo::playersettingsstyle {

struct Pair {
    double phone;
    double tablet;
};

inline double pick(Pair pair) { return byIdiom(pair.phone, pair.tablet); }
inline int pickInt(Pair pair) { return static_cast<int>(byIdiom(pair.phone, pair.tablet)); }

// The screen.
inline constexpr int kScrollSide = 20;
inline constexpr int kScrollTop = 20;
inline constexpr int kScrollBottom = 100;
inline constexpr int kBlockGap = 30;
inline constexpr int kQualityHeight = 170;
inline constexpr int kFamilyModeHeight = 40;
inline constexpr int kSubtitleHeight = 180;
inline constexpr double kSaveFont = 20;
inline constexpr double kSaveRadius = 8;
inline constexpr int kSaveInset = 5;
inline constexpr QSize kSaveSize{160, 40};
inline constexpr int kSaveBottom = 40;

// The quality choice.
inline constexpr double kQualityTitleFont = 24;
inline constexpr int kBlockEdge = 10;
inline constexpr int kBlockTopBottom = 5;
inline constexpr int kRowMargin = 20;
inline constexpr int kQualitySpacing = 20;
inline constexpr Pair kQualityButtonHeight{40, 50};

// The subtitle block.
inline constexpr Pair kPreviewFont{18, 20};
inline constexpr Pair kSubtitleLabelFont{16, 18};
inline constexpr int kSubtitleInset = 12;
inline constexpr int kSubtitleSpacing = 10;
inline constexpr int kPreviewRowHeight = 40;
inline constexpr int kFontRowHeight = 30;
inline constexpr int kColorRowHeight = 25;
inline constexpr QSize kStepperSize{94, 30};

} // namespace lumo::playersettingsstyle
