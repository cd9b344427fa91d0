#pragma once

#include "core/network/ResponseModel.h"
#include "core/network/Result.h"
#include "platform/ui/components/NotificationBanner.h"
#include "platform/ui/components/PopupPresenter.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QPainterPath>

class QWidget;

namespace lumo {

enum class LanguageType;

namespace ui {
class NavigationController;
class ViewController;
} // namespace ui

/// Posted by the player settings when the viewer picks another quality; nothing observes it.
inline constexpr const char *USER_CHANGED_MOVIE_QUALITY = "USER_CHANGED_MOVIE_QUALITY";

/// Width and height of the first window's root screen; 0 without a window or root.
double screenWidth();
double screenHeight();

/// How forms are shown from the bottom: until dismissed, dismissed by a tap outside, dark, with a
/// soft black shadow; everything else as the presenter's defaults.
ui::PopupAttributes makePopupAttributes(ui::PopupAttributes::Position position);

/// The "download started" banner: at the bottom, in front of the queue, 120 high.
void showBanner(const QString &title, const QString &subtitle, ui::NotificationBanner::Style style,
                ui::ViewController *controller);

/// Prints the reply of an action request (the push-token requests) or its error; nothing else.
void printReplyResult(const Result<ResponseModel> &result);

/// Puts `title` at the trailing end of the bar (tag 10), replacing the previous screen's title;
/// shows the bar with an empty back title and the theme's bar colours.
void setNavigationTitle(ui::NavigationController *navigationController, const QString &title);
/// The title label setNavigationTitle() put in the bar, if any.
QWidget *navigationTitleLabel(ui::NavigationController *navigationController);

/// For a screen that keeps the navigation bar hidden until its list has loaded, at each of its
/// appearances: the bar is hidden while no load has ended yet, and shown once one has, since the
/// screen it comes back from may have hidden it and the bar holds the only way back.
void hideNavigationBarUntilSettled(ui::ViewController *screen);
/// A load of `screen` has ended, whatever its outcome (a page shown, a failure shown, nothing
/// more to ask): the bar comes back, now and at every later appearance.
void settleNavigationBar(ui::ViewController *screen);

/// The separator frame for a view of `bounds`: just inside the trailing edge in English, over the
/// left edge (x = -0.2) in Arabic and Kurdish.
QRectF trailingSeparatorFrame(const QRectF &bounds, LanguageType language);
/// Adds the thin separator after a pager button for the current language. It keeps its place when
/// the view is resized later.
void addTrailingSeparator(QWidget *view);

/// The diamond with rounded corners through the mid-points of the edges of `bounds`.
QPainterPath rhombusPath(const QRectF &bounds, double cornerRadius);
/// Shows `view` only inside rhombusPath() of its current bounds (the tab bar's centre button).
void applyRhombusMask(QWidget *view, double cornerRadius);

/// Shades `view` from clear at the top to "BlackColor" at the bottom (title details' poster).
void addBottomGradient(QWidget *view);

/// Ends editing in `view` and everything inside it (the on-screen keyboard goes away).
void dismissKeyboard(QWidget *view);

} // namespace lumo
