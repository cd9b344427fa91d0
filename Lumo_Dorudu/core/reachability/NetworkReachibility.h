#pragma once

#include <functional>

namespace lumo {

/// The connectivity probe: one plain GET of a fixed public page (LUMO_PROBE_URL
/// overrides it). Any HTTP answer, 404 or 500 included, means connected; a
/// refused connection, failed look-up or time-out means not connected.
class NetworkReachibility {
public:
    static NetworkReachibility &shared();

    /// Calls `completion` exactly once, later, on the main thread.
    void checkConnection(std::function<void(bool connected)> completion);

private:
    NetworkReachibility() = default;
};

} // namespace lumo
