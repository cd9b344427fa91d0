#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <cstdint>
#include <functional>
#include <memory>

namespace lumo::ui {

/// Drives one property-style animation of a component frame by frame through the main queue's
/// scheduler, so tests step it with the test clock instead of waiting.
/// Starting again or stopping abandons the frames still pending; the owner's destruction ends it.
class Animator {
public:
    static constexpr double kFrameInterval = 1.0 / 60.0;

    explicit Animator(QObject *owner) : m_owner(owner) {}

    /// Calls `step` with the eased progress 0..1 over `seconds`, then `finished`.
    /// A duration of zero or less applies the end state at once.
    void start(double seconds, std::function<void(double)> step, std::function<void()> finished = {});
    /// Abandons the running animation without calling its `finished`.
    void stop();
    bool isRunning() const { return m_running; }

private:
    void tick(std::uint64_t generation);

    QPointer<QObject> m_owner;
    std::uint64_t m_generation = 0;
    bool m_running = false;
    double m_duration = 0;
    double m_elapsed = 0;
    std::function<void(double)> m_step;
    std::function<void()> m_finished;
};

/// Calls `tick` every `interval` seconds through the scheduler until stopped or the owner is gone
/// (spinners, frame playback).
class Ticker {
public:
    explicit Ticker(QObject *owner) : m_owner(owner) {}
    void start(double interval, std::function<void()> tick);
    void stop();
    bool isRunning() const { return m_running; }

private:
    void schedule(std::uint64_t generation);

    QPointer<QObject> m_owner;
    std::uint64_t m_generation = 0;
    bool m_running = false;
    double m_interval = 0;
    std::function<void()> m_tick;
};

} // namespace lumo::ui
