#pragma once

#include "playback/player/PlayerStyle.h"

#include <cmath>

namespace lumo {

/// Whether a saved position leaves so little of the title that it counts as watched, so that the
/// next visit starts it from the beginning: past 95 % of its length, or within its last 10 s.
/// Either suffices: credits take more than 10 s of a long film, and 5 % of a short clip is only a
/// few seconds. A position of 0 (or one unknown) is nothing to restart.
inline bool isWatchedToTheEnd(double position, double duration)
{
    if (!std::isfinite(position) || !std::isfinite(duration) || duration <= 0 || position <= 0)
        return false;
    return position >= duration * playerstyle::kFinishedShare
        || duration - position <= playerstyle::kFinishedTailSeconds;
}

} // namespace lumo
