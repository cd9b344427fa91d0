#pragma once

// Sizes of the requests pager, its lists, the add-request form and the reply thread (phone sizes;
// fonts before the tablet factor).
namespace lumo::requestsstyle {

// Pager.
inline constexpr int kHeaderSideInset = 12;
inline constexpr int kHeaderTopBelowBar = 40;
inline constexpr int kHeaderHeight = 70;
inline constexpr int kBarButtonWidth = 150;
inline constexpr int kBarButtonSideInset = 5;
inline constexpr int kBarCornerRadius = 14;
inline constexpr double kBarFontSize = 14;
inline constexpr double kSeparatorDelay = 0.5;
inline constexpr double kFormDelay = 0.2;
inline constexpr int kAddButtonSize = 40;
inline constexpr int kAddButtonMargin = 40;

// List page.
inline constexpr int kListSideInset = 12;
/// The pages sit below the pager's bar already; the list keeps a small gap from it.
inline constexpr int kListTopInPager = 12;
inline constexpr int kSectionGap = 10;
inline constexpr int kRowInset = 12;
inline constexpr int kAvatarSize = 30;
inline constexpr int kAvatarRadius = 15;
inline constexpr int kNameHeight = 22;
inline constexpr int kDateHeight = 16;
inline constexpr int kBodyTop = 6;
inline constexpr int kRowRadius = 8;
inline constexpr double kNameFont = 16;
inline constexpr double kDateFont = 10;
inline constexpr double kBodyFont = 14;

// Form.
inline constexpr double kFormWidthShare = 1 / 1.1;
inline constexpr double kFormHeightShare = 1 / 2.5;
inline constexpr int kFormRadius = 12;
inline constexpr int kFormInset = 20;
inline constexpr int kFormSpacing = 10;
inline constexpr int kFormTitleHeight = 30;
inline constexpr int kFormFieldHeight = 40;
inline constexpr int kFormLabelHeight = 30;
inline constexpr int kFormDetailsHeight = 100;
inline constexpr double kFormTitleFont = 18;
inline constexpr double kFormLabelFont = 16;
inline constexpr double kFormButtonFont = 16;
inline constexpr int kFieldRadius = 6;
inline constexpr int kButtonRadius = 14;
inline constexpr double kDisabledAlpha = 0.5;

// Reply thread.
inline constexpr int kThreadSideInset = 12;
inline constexpr int kThreadTopBelowBar = 40;
inline constexpr int kReplyAvatarSize = 30;
inline constexpr int kReplyAvatarRadius = 15;
inline constexpr int kAdminTop = 2;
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
inline constexpr double kAdminFont = 14;
inline constexpr double kReplyNameFont = 16;
inline constexpr double kMessageFont = 14;
inline constexpr double kReplyDateFont = 12;
inline constexpr int kNoticeHeight = 60;
inline constexpr double kReplyBroadcastDelay = 2.0;

} // namespace lumo::requestsstyle
