#pragma once

// Sizes of the account screens and of the language and family-mode rows (phone, tablet pairs;
// font sizes before the tablet factor of the widget factories).

#include "shell/theme/Fonts.h"

#include <QtCore/QSize>

namespace lumo::accountstyle {

struct Pair {
    double phone;
    double tablet;
};

/// The value for this device.
inline double pick(Pair pair) { return byIdiom(pair.phone, pair.tablet); }
inline int pickInt(Pair pair) { return static_cast<int>(byIdiom(pair.phone, pair.tablet)); }

// The account form.
inline constexpr Pair kFormTitleFont{22, 24};
inline constexpr Pair kFormLabelFont{16, 18};
inline constexpr Pair kFormButtonFont{16, 18};
inline constexpr double kFormButtonRadius = 14;
inline constexpr double kFieldRadius = 8;
inline constexpr int kFieldContainerWidth = 20;
inline constexpr int kButtonInset = 5;
inline constexpr int kFormMargin = 12;
inline constexpr int kFormRowSpacing = 10;
inline constexpr int kFormRowMinimum = 30;

// The footer under the login and sign-up forms.
inline constexpr Pair kFooterTitleFont{16, 18};
inline constexpr Pair kFooterButtonFont{18, 20};
inline constexpr Pair kFooterHeight{100, 140};

// The login, sign-up and recovery screens.
inline constexpr Pair kLogoRadius{40, 50};
inline constexpr Pair kLogoSize{80, 100};
inline constexpr int kLogoTop = 20;
inline constexpr Pair kSideInset{12, 32};
inline constexpr int kScrollTop = 30;
inline constexpr int kScrollBottomGap = 10;
inline constexpr Pair kFormTopBelowLogo{20, 40};
inline constexpr Pair kLoginFormHeight{0.45, 0.5};
inline constexpr Pair kRegisterFormHeight{0.6, 0.53};
inline constexpr Pair kRecoverFormHeight{0.3, 0.3};
inline constexpr double kLoginContentHeight = 0.6;
inline constexpr double kRegisterContentHeight = 0.65;

// The language chooser.
inline constexpr Pair kLanguageTitleFont{16, 20};
inline constexpr Pair kLanguageRowFont{14, 16};
inline constexpr Pair kLanguageSaveFont{16, 18};
inline constexpr double kLanguageSaveRadius = 16;
inline constexpr double kLanguageCardRadius = 10;
inline constexpr double kLanguageRowRadius = 18;
inline constexpr Pair kLanguageCardWidthInset{40, 300};
inline constexpr Pair kLanguageCardHeightDivisor{3, 4.5};
inline constexpr Pair kLanguageTitleTop{10, 20};
inline constexpr int kLanguageTitleHeight = 40;
inline constexpr int kLanguageRowsTopGap = 24;
inline constexpr Pair kLanguageRowsSide{24, 50};
inline constexpr int kLanguageRowsHeight = 160;
inline constexpr int kLanguageRowsSpacing = 15;
inline constexpr Pair kLanguageSaveSize{80, 120};
inline constexpr Pair kLanguageSaveHeight{30, 45};
inline constexpr int kLanguageSaveBottom = 22;
inline constexpr int kLanguageRowInset = 12;
inline constexpr int kLanguageCardMinimumHeight = 280;
inline constexpr int kLanguageCardMinimumWidth = 280;

// The family-mode row.
inline constexpr double kFamilyTitleFont = 24;

// The profile-settings screen.
inline constexpr Pair kProfileSide{12, 32};
inline constexpr int kProfileTop = 40;
inline constexpr int kProfileBottom = 140;
inline constexpr Pair kProfileHeaderHeight{100, 120};
inline constexpr QSize kGenderButtonSize{100, 50};
inline constexpr int kGenderGap = 10;
inline constexpr QSize kProfileSaveSize{80, 35};
inline constexpr Pair kProfileSaveFont{16, 18};
inline constexpr double kProfileSaveRadius = 14;
inline constexpr Pair kProfileImageSize{60, 80};
inline constexpr Pair kProfileNameFont{16, 18};
inline constexpr Pair kProfileDetailFont{14, 16};
inline constexpr double kProfileImageRadius = 10;
inline constexpr Pair kFieldTitleFont{16, 18};
inline constexpr int kTextFieldHeight = 50;
inline constexpr int kTextViewHeight = 80;
inline constexpr int kTextFieldRowHeight = 100;
inline constexpr int kTextViewRowHeight = 130;
// Inside a field's row: its title above its input, inset from the row's edges.
inline constexpr int kFieldCellSideMargin = 5;
inline constexpr int kFieldCellVerticalMargin = 4;
inline constexpr int kFieldCellSpacing = 10;
inline constexpr int kSectionHeaderHeight = 4;

} // namespace lumo::accountstyle
