#pragma once

#include "platform/ui/core/ViewController.h"

namespace lumo {

/// Interface-orientation masks as the screens state them (the platform's bit values).
inline constexpr int kOrientationMaskPortrait = 2;
inline constexpr int kOrientationMaskPortraitUpsideDown = 4;
inline constexpr int kOrientationMaskLandscapeRight = 8;
inline constexpr int kOrientationMaskLandscapeLeft = 16;
inline constexpr int kOrientationMaskLandscape = 24;
inline constexpr int kOrientationMaskAll = 30;

/// Device orientation values the lock forces: portrait 1, landscape 3.
inline constexpr int kDeviceOrientationPortrait = 1;
inline constexpr int kDeviceOrientationLandscape = 3;

/// The window orientations of `mask` (upside down has no window shape of its own and is dropped).
ui::InterfaceOrientations interfaceOrientations(int mask);

/// Stores `mask` as the orientations the application answers for every window and turns the
/// device: landscape for exactly the landscape mask (24), portrait for any other mask.
/// Does nothing when the application's delegate is not an AppDelegate.
void lockOrientation(int mask);

} // namespace lumo
