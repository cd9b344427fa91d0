#pragma once

#include <QtCore/QByteArray>

#include <cstdint>
#include <mutex>
#include <thread>

struct mpv_handle;

namespace lumo {

/// Holds the entries of a list that arrives as a stream to the address rule: libmpv asks its
/// "on_load" hook before it opens any file, a list's entries included, and whatever the player did
/// not load itself opens only when it is a web address. libmpv would otherwise open rtsp:,
/// memory:, null:, slice: and its other schemes from a list on the network.
///
/// The hook is answered on a thread of its own: the file waits for the answer, and the main thread
/// may be busy drawing.
class MpvEntryGuard {
public:
    /// Registers on the initialised `core`; the thread ends when the core shuts down.
    explicit MpvEntryGuard(mpv_handle *core);
    /// Waits for the thread: the core must have been terminated (mpv_terminate_destroy) first.
    ~MpvEntryGuard();
    MpvEntryGuard(const MpvEntryGuard &) = delete;
    MpvEntryGuard &operator=(const MpvEntryGuard &) = delete;

    /// Whether the hook is in place.
    bool isValid() const { return thread_.joinable(); }
    /// The address the player hands libmpv next, as it hands it: it was held to the address rule
    /// by its origin already (a stored file plays as a path).
    void expect(const QByteArray &address);

private:
    void run();
    void answer(uint64_t hookId);

    mpv_handle *client_ = nullptr;
    std::mutex mutex_;
    QByteArray expected_;
    std::thread thread_;
};

} // namespace lumo
