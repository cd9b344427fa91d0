#pragma once

#include <QtCore/QObject>

#include <functional>

namespace lumo {

/// Source of one-shot delays on the main queue. The application uses Qt timers;
/// tests install a ManualScheduler so that 0.2-2.0 s delays run without waiting.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    /// Runs `task` on the main thread after `seconds`; dropped when `context` is destroyed first.
    virtual void schedule(double seconds, const QObject *context, std::function<void()> task) = 0;

    /// The scheduler in force (the Qt timer one unless a test installed another).
    static Scheduler &current();
    /// Installs `scheduler` (not owned); nullptr restores the Qt timer scheduler.
    static void install(Scheduler *scheduler);
};

/// Whether the caller runs on the thread of the application object.
bool isMainThread();

/// Queues `task` for the main thread's event loop; safe from any thread.
void runOnMainQueue(std::function<void()> task);

/// Runs `task` on the main thread after `seconds`, through the current scheduler.
void runOnMainQueueAfter(double seconds, std::function<void()> task, const QObject *context = nullptr);

/// Runs `task` on a background worker; callers hop back with runOnMainQueue.
void runOnBackgroundQueue(std::function<void()> task);

} // namespace lumo
