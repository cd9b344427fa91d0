/*
 * A test scheduler that holds tasks with a virtual due time. They run only when advance() moves
 * its clock, earliest first and in scheduling order on ties. It installs itself on construction
 * and uninstalls on destruction only if still current.
 */
#include "ManualScheduler.h"

#include <algorithm>

namespace lumo {

ManualScheduler::ManualScheduler()
{
    Scheduler::install(this);
}

ManualScheduler::~ManualScheduler()
{
    if (&Scheduler::current() == this)
        Scheduler::install(nullptr);
}

void ManualScheduler::schedule(double seconds, const QObject *context, std::function<void()> task)
{
    m_tasks.push_back({m_now + std::max(0.0, seconds), m_nextOrder++, context != nullptr,
                       QPointer<const QObject>(context), std::move(task)});
}

void ManualScheduler::advance(double seconds)
{
    // A small tolerance keeps 0.1 + 0.2 style sums from missing a task due "now".
    const double target = m_now + seconds + 1e-9;
    for (;;) {
        auto next = std::min_element(m_tasks.begin(), m_tasks.end(), [](const Task &a, const Task &b) {
            // Ties on due time fall back to the scheduling counter, so two tasks due at 1.0 run in
            // the order they were scheduled.
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_tasks.end() || next->due > target)
            break;
        Task task = std::move(*next);
        m_tasks.erase(next);
        m_now = std::max(m_now, task.due);
        // Tasks whose context died are removed without running.
        if (task.hasContext && !task.context)
            continue;
        task.run();
    }
    // The clock ends at exactly its start plus the step, even when no task was due.
    m_now = std::max(m_now, target - 1e-9);
}

} // namespace lumo
