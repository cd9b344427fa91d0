#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// Sizes of the conversation list and the chat (phone and tablet pairs; label sizes before the
// tablet factor the label factory applies).
namespace lumo::messagesstyle {

// Conversation list.
inline constexpr int kListSidePhone = 12;
inline constexpr int kListSideTablet = 32;
inline constexpr int kListTopBelowBar = 80;
inline constexpr int kListBottom = 30;
/// Header and footer of every section: 4 points between rows.
inline constexpr int kRoomGap = 2;
inline constexpr int kRoomImagePhone = 50;
inline constexpr int kRoomImageTablet = 60;
inline constexpr int kRoomInset = 12;
inline constexpr int kRoomLineGap = 8;
/// The name's and the date's rows; each grows to a line of its font where that is taller.
inline constexpr int kRoomNameHeight = 30;
inline constexpr int kRoomDateHeight = 20;
inline constexpr int kRoomDateGap = 4;
inline constexpr int kRoomCornerRadius = 8;
inline constexpr double kRoomNameFontPhone = 16;
inline constexpr double kRoomNameFontTablet = 18;
inline constexpr double kRoomMessageFontPhone = 14;
inline constexpr double kRoomMessageFontTablet = 16;
inline constexpr double kRoomDateFontPhone = 12;
inline constexpr double kRoomDateFontTablet = 14;

// Chat.
inline constexpr int kChatSide = 8;
/// The band above each message, the name above the bubble and the age below it.
inline constexpr int kBandAbove = 20;
inline constexpr int kNameAbove = 20;
inline constexpr int kAgeBelow = 15;
inline constexpr double kAgeFontSize = 12;
inline constexpr double kNameFontSize = 13;
inline constexpr int kAvatarSize = 30;
inline constexpr int kAvatarGap = 6;
inline constexpr int kBubblePaddingH = 12;
inline constexpr int kBubblePaddingV = 8;
inline constexpr int kBubbleRadius = 16;
inline constexpr int kTailSize = 8;
/// A bubble takes at most this share of the row's width.
inline constexpr double kBubbleMaxShare = 0.72;
inline constexpr double kBubbleFontSize = 15;
/// Before the list scrolls to a message just sent.
inline constexpr double kScrollAfterSendDelay = 0.5;

} // namespace lumo::messagesstyle

namespace lumo {

/// The address a picture text stands for: nothing for empty text or text that is no absolute address.
inline std::optional<QUrl> pictureAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid() || url.isRelative())
        return std::nullopt;
    return url;
}

} // namespace lumo
