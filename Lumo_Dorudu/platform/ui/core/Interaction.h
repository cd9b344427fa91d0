#pragma once

#include <functional>

class QObject;
class QWidget;

namespace lumo::ui {

/// Switches touches on `view` and everything inside it off or on. While off, a transparent
/// blocker covers the view and swallows mouse, touch and wheel input, so the view looks unchanged
/// (unlike QWidget::setEnabled, which greys it out).
void setUserInteractionEnabled(QWidget *view, bool enabled);
bool isUserInteractionEnabled(const QWidget *view);

/// Holds input to `view` and everything inside it off, as setUserInteractionEnabled(false) does,
/// until the returned hold is deleted; it goes with the view. Apart from the view's own switch,
/// so that a transition never turns back on what the screen turned off itself.
QObject *holdInput(QWidget *view);

/// Runs `action` when a left-button press on `view` is released inside it (a tap gesture on a
/// plain view such as a picture). The tap is consumed.
void onTap(QWidget *view, std::function<void()> action);

} // namespace lumo::ui
