#pragma once

#include <QtGui/QColor>

/// Colours and sizes of the shared components, kept in one place so their look is tuned here
/// rather than in each widget. Screens take their own colours from the named colours.
namespace lumo::ui::style {

// Alert and action sheet.
inline const QColor kAlertBackground{242, 242, 247, 247};
inline const QColor kAlertSeparator{60, 60, 67, 74};
inline const QColor kAlertPressed{0, 0, 0, 20};
inline const QColor kAlertActionText{0x0a, 0x84, 0xff};
inline const QColor kAlertDestructiveText{0xff, 0x3b, 0x30};
inline const QColor kModalDim{0, 0, 0, 102};
inline constexpr int kAlertCornerRadius = 14;

// Progress overlay.
inline const QColor kOverlayDarkBox{0, 0, 0, 204};
inline const QColor kOverlayLightBox{250, 250, 250, 235};
inline const QColor kOverlayDarkText{255, 255, 255};
inline const QColor kOverlayLightText{40, 40, 40};
inline constexpr int kOverlayCornerRadius = 12;

// Pop-up action menu.
inline const QColor kMenuBackground{0x2b, 0x2b, 0x2b};
inline const QColor kMenuPressed{255, 255, 255, 31};
inline const QColor kMenuDefaultText{255, 255, 255};
inline constexpr int kMenuCornerRadius = 8;

// Notification banners by style.
inline const QColor kBannerSuccess{0x4c, 0xaf, 0x50};
inline const QColor kBannerWarning{0xff, 0x98, 0x00};
inline const QColor kBannerDanger{0xe5, 0x39, 0x35};
inline const QColor kBannerInfo{0x1e, 0x88, 0xe5};

/// `color` as a style-sheet value (keeps alpha).
inline QString css(const QColor &color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF());
}

} // namespace lumo::ui::style
