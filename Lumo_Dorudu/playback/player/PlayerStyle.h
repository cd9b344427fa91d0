#pragma once

#include "platform/device/DeviceInfo.h"

#include <QtGui/QColor>

namespace lumo::playerstyle {

inline bool isPad()
{
    return DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad;
}

inline constexpr int kButtonHeight = 30;
inline constexpr int kBottomBarHeight = 100;
inline constexpr int kTopBarOffset = 40;
inline constexpr int kTopBarHeight = 40;
inline constexpr int kEdge = 12;
inline constexpr int kRowEdge = 24;
inline constexpr int kProgressRowTop = 5;
inline constexpr int kProgressRowHeight = 25;
inline constexpr int kTimeLabelWidth = 64;
inline double titleFontSize() { return isPad() ? 18 : 16; }
inline int skipIntroWidth() { return isPad() ? 120 : 80; }
inline int skipIntroHeight() { return isPad() ? 45 : 35; }
inline int skipIntroMargin() { return isPad() ? 24 : 12; }
/// Panel width as a share of the screen's.
inline double settingsPanelShare() { return isPad() ? 0.2 : 0.3; }
inline constexpr int kSettingsSlideMs = 1000;
/// Disabled next/previous buttons.
inline constexpr double kDisabledOpacity = 0.4;
/// Subtitle colours until the viewer picks some: white on a translucent dark band.
inline QColor defaultSubtitleForeground() { return Qt::white; }
inline QColor defaultSubtitleBackground() { return QColor(0, 0, 0, 120); }
/// Media time between two saves of the position while playing.
inline constexpr double kPositionSaveInterval = 2.0;
/// A title left within this many seconds of its end, or past this share of it, counts as watched:
/// the next visit starts it again.
inline constexpr double kFinishedTailSeconds = 10.0;
inline constexpr double kFinishedShare = 0.95;

} // namespace lumo::playerstyle
