#pragma once

#include "platform/store/DefaultsStore.h"

namespace lumo {

/// Defaults keys of the player preferences.
inline constexpr const char *kIsSubtitleEnabledKey = "isSubtitleEnabled";
inline constexpr const char *kIsScissorKey = "isScissor";

/// The shared player preferences over the defaults store. Reads are made anew on every call, so
/// a change is seen at once; a key that is unset or holds something other than a flag reads false.
class MovieManager {
public:
    static MovieManager &shared();

    /// The store in force (tests install an in-memory one).
    DefaultsStore &userDefaults() const { return DefaultsStore::standard(); }

    /// Family mode: scenes marked for cutting are skipped.
    bool isScissor() const;
    void setIsScissor(bool on);

    bool isSubtitleEnabled() const;
    void setIsSubtitleEnabled(bool on);

private:
    MovieManager() = default;
};

} // namespace lumo
