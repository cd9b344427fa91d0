#pragma once

#include "MainQueue.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <vector>

namespace lumo {

/// A scheduler whose time only moves when told to, for tests and benchmarks.
/// Installs itself on construction and restores the Qt timers on destruction.
class ManualScheduler final : public Scheduler {
public:
    ManualScheduler();
    ~ManualScheduler() override;

    void schedule(double seconds, const QObject *context, std::function<void()> task) override;

    /// Moves time forward, running every task that falls due in order of due time
    /// (tasks scheduled while advancing run too when they fall inside the step).
    void advance(double seconds);
    /// Seconds advanced since construction.
    double now() const { return m_now; }
    /// Tasks waiting, those whose context is gone included.
    std::size_t pendingCount() const { return m_tasks.size(); }

private:
    struct Task {
        double due;
        std::uint64_t order;
        bool hasContext;
        QPointer<const QObject> context;
        std::function<void()> run;
    };
    std::vector<Task> m_tasks;
    double m_now = 0;
    std::uint64_t m_nextOrder = 0;
};

} // namespace lumo
