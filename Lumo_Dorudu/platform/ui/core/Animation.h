#pragma once

#include <QtCore/QMargins>

#include <functional>

class QObject;
class QWidget;

namespace lumo::ui {

/// Durations and frame stepping for transitions. Every animation advances through
/// lumo::runOnMainQueueAfter, so a test that installs a ManualScheduler finishes it by advancing
/// the clock instead of waiting.
namespace animation {

/// Push, pop, present and dismiss.
inline constexpr double kTransitionDuration = 0.35;
/// Root replacement, tab bar fades.
inline constexpr double kCrossDissolveDuration = 0.3;
/// Frame interval for stepped animations (60 frames per second).
inline constexpr double kFrameInterval = 1.0 / 60.0;

/// Multiplies every duration; 0 makes animated transitions finish at once (as in tests that want
/// no clock at all). Default 1.
void setDurationScale(double scale);
double durationScale();

/// Calls `step` with the progress from 0 to 1 on each frame over `seconds` (scaled), then `done`.
/// With `animated` false or a zero duration, step(1) and done run before this returns.
/// Both are dropped if `context` is destroyed first.
void run(bool animated, double seconds, const QObject *context,
         std::function<void(double progress)> step, std::function<void()> done = {});

} // namespace animation

/// Keeps `child`'s geometry equal to its parent's rectangle minus `margins`, following resizes.
void fillParent(QWidget *child, QMargins margins = {});

} // namespace lumo::ui
