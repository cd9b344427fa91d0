#pragma once

#include "shell/theme/Fonts.h"

// Sizes of the requests pager, its lists, the add-request form and the reply thread; fonts before
// the factories' own tablet factor. A size that differs on a tablet holds both and is read with ().
namespace lumo::requestsstyle {

/// A phone size and its tablet counterpart, chosen by the device's interface idiom.
template<class T>
struct IdiomSize {
    T phone;
    T tablet;
    T operator()() const { return byIdiom(phone, tablet); }
};

// Pager.
inline constexpr IdiomSize<int> kHeaderSideInset{12, 36};
inline constexpr int kHeaderTopBelowBar = 40;
inline constexpr IdiomSize<int> kHeaderHeight{70, 80};
inline constexpr int kBarButtonWidth = 150;
inline constexpr int kBarButtonSideInset = 5;
inline constexpr int kBarCornerRadius = 14;
inline constexpr IdiomSize<double> kBarFontSize{14, 18};
inline constexpr double kSeparatorDelay = 0.5;
inline constexpr double kFormDelay = 0.2;
inline constexpr IdiomSize<int> kAddButtonSize{40, 60};
inline constexpr int kAddButtonMargin = 40;

// List page.
inline constexpr IdiomSize<int> kListSideInset{12, 36};
/// The pages sit below the pager's bar already; the list keeps a small gap from it.
inline constexpr int kListTopInPager = 12;
inline constexpr int kSectionGap = 10;
inline constexpr int kRowInset = 12;
inline constexpr IdiomSize<int> kAvatarSize{30, 40};
inline constexpr IdiomSize<int> kAvatarRadius{15, 20};
/// The name's and the date's rows; each grows to a line of its font where that is taller.
inline constexpr IdiomSize<int> kNameHeight{22, 36};
inline constexpr IdiomSize<int> kDateHeight{16, 24};
inline constexpr int kBodyTop = 6;
inline constexpr int kRowRadius = 8;
inline constexpr IdiomSize<double> kNameFont{16, 18};
inline constexpr IdiomSize<double> kDateFont{10, 12};
inline constexpr IdiomSize<double> kBodyFont{14, 16};

// Form.
inline constexpr IdiomSize<double> kFormWidthShare{1 / 1.1, 1 / 1.4};
inline constexpr IdiomSize<double> kFormHeightShare{1 / 2.5, 1 / 3.0};
inline constexpr int kFormRadius = 12;
inline constexpr IdiomSize<int> kFormInset{20, 40};
inline constexpr int kFormSpacing = 10;
inline constexpr int kFormTitleHeight = 30;
inline constexpr IdiomSize<int> kFormFieldHeight{40, 60};
inline constexpr int kFormLabelHeight = 30;
inline constexpr IdiomSize<int> kFormDetailsHeight{100, 140};
inline constexpr IdiomSize<double> kFormTitleFont{18, 20};
inline constexpr IdiomSize<double> kFormLabelFont{16, 18};
inline constexpr IdiomSize<double> kFormButtonFont{16, 18};
inline constexpr int kFieldRadius = 6;
inline constexpr int kButtonRadius = 14;
inline constexpr double kDisabledAlpha = 0.5;

// Reply thread.
inline constexpr IdiomSize<int> kThreadSideInset{12, 32};
inline constexpr int kThreadTopBelowBar = 40;
inline constexpr IdiomSize<int> kReplyAvatarSize{30, 40};
inline constexpr IdiomSize<int> kReplyAvatarRadius{15, 20};
inline constexpr int kAdminTop = 2;
/// The admin tag's and the date's rows grow to a line of their fonts where that is taller.
inline constexpr int kAdminHeight = 20;
inline constexpr int kReplyNameLeading = 16;
inline constexpr int kReplyNameTop = 4;
inline constexpr int kReplyNameHeight = 30;
inline constexpr int kMessageTop = 6;
inline constexpr int kMessageMaxWidth = 200;
inline constexpr int kMessagePadding = 8;
inline constexpr int kMessageRadius = 8;
inline constexpr int kReplyDateTop = 4;
inline constexpr int kReplyDateHeight = 20;
inline constexpr int kReplyBottom = 14;
inline constexpr IdiomSize<double> kAdminFont{14, 16};
inline constexpr IdiomSize<double> kReplyNameFont{16, 18};
inline constexpr IdiomSize<double> kMessageFont{14, 16};
inline constexpr IdiomSize<double> kReplyDateFont{12, 14};
inline constexpr IdiomSize<int> kNoticeHeight{60, 100};
inline constexpr double kReplyBroadcastDelay = 2.0;

} // namespace lumo::requestsstyle
