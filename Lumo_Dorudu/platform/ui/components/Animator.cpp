/*
 * Steps timed callbacks through the main queue's scheduler, with owner passed to each scheduled
 * call. Animator runs one eased 0..1 animation, and Ticker repeats a callback at a fixed interval.
 * Both bump a generation counter on every start and stop, and each scheduled callback carries the
 * generation it was made for. A callback whose generation is stale returns at once, so restarting
 * or stopping drops the frames already queued.
 */
#include "platform/ui/components/Animator.h"

#include "platform/queue/MainQueue.h"
#include "platform/ui/core/Animation.h"

#include <QtCore/QEasingCurve>

#include <algorithm>

namespace lumo::ui {

void Animator::start(double seconds, std::function<void(double)> step, std::function<void()> finished)
{
    const std::uint64_t generation = ++m_generation;
    m_step = std::move(step);
    m_finished = std::move(finished);
    // One knob scales every UI motion (the core transitions read it too).
    seconds *= animation::durationScale();
    m_duration = seconds;
    m_elapsed = 0;
    m_running = true;
    // For zero or less, tick runs at once. Since the duration is not positive, progress is 1, so
    // step(1) and then finished run before start() returns.
    if (seconds <= 0) {
        tick(generation);
        return;
    }
    // The start state is applied now, so nothing shows the old state until the first frame.
    if (m_step)
        m_step(0.0);
    runOnMainQueueAfter(kFrameInterval, [this, generation] { tick(generation); }, m_owner);
}

void Animator::stop()
{
    ++m_generation;
    m_running = false;
}

void Animator::tick(std::uint64_t generation)
{
    if (generation != m_generation || !m_running)
        return;
    // Time advances by a fixed frame per tick, not by clock time, so a 0.2 s animation takes about
    // 12 ticks however late the ticks run.
    m_elapsed += kFrameInterval;
    const double linear = m_duration <= 0 ? 1.0 : std::min(1.0, m_elapsed / m_duration);
    static const QEasingCurve curve(QEasingCurve::InOutQuad);
    if (m_step)
        m_step(curve.valueForProgress(linear));
    // The step may have started another animation or destroyed nothing we still hold; re-check.
    if (generation != m_generation)
        return;
    // finished is moved out first, so a finished callback that starts another animation keeps its
    // own callback.
    if (linear >= 1.0) {
        m_running = false;
        auto finished = std::move(m_finished);
        m_finished = nullptr;
        if (finished)
            finished();
        return;
    }
    runOnMainQueueAfter(kFrameInterval, [this, generation] { tick(generation); }, m_owner);
}

void Ticker::start(double interval, std::function<void()> tick)
{
    const std::uint64_t generation = ++m_generation;
    m_interval = interval;
    m_tick = std::move(tick);
    m_running = true;
    schedule(generation);
}

void Ticker::stop()
{
    ++m_generation;
    m_running = false;
}

void Ticker::schedule(std::uint64_t generation)
{
    runOnMainQueueAfter(m_interval, [this, generation] {
        if (generation != m_generation || !m_running)
            return;
        if (m_tick)
            m_tick();
        // A tick that stopped or restarted the ticker changes the generation, so the old chain
        // ends here.
        if (generation == m_generation && m_running)
            schedule(generation);
    }, m_owner);
}

} // namespace lumo::ui
