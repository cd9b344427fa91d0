#pragma once

#include <functional>

namespace lumo {

/// What the account screens need of the application around them, filled in at launch by the
/// layer that builds the window (the account screens sit below it and cannot call it).
struct AccountSeams {
    /// Replaces the window's root with a fresh main tab bar, so every screen starts again in the
    /// logged-in state. Without it a login only closes the login flow.
    std::function<void()> resetRoot;

    static AccountSeams &shared();
};

} // namespace lumo
