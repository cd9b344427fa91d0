/*
 * Runs tasks on the main thread, either at once or after a delay. A replaceable Scheduler serves
 * the delay: a Qt single-shot timer by default, or whatever install() stored in an atomic pointer.
 * runOnMainQueueAfter() first hops to the main thread when called elsewhere, so schedule() is
 * always reached from the main thread.
 */
#include "MainQueue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>

#include <atomic>
#include <cmath>

namespace lumo {
namespace {

class TimerScheduler final : public Scheduler {
public:
    void schedule(double seconds, const QObject *context, std::function<void()> task) override
    {
        // Negative delays count as zero and seconds are rounded to milliseconds, so 0.2 s gives
        // 200 ms and 0.0004 s gives 0 ms.
        const int ms = int(std::lround(std::max(0.0, seconds) * 1000.0));
        // Without a context the application object receives the timer, so the task is dropped only
        // with the application.
        const QObject *receiver = context ? context : QCoreApplication::instance();
        QTimer::singleShot(ms, receiver, std::move(task));
    }
};

TimerScheduler &timerScheduler()
{
    static TimerScheduler scheduler;
    return scheduler;
}

std::atomic<Scheduler *> installed{nullptr};

} // namespace

Scheduler &Scheduler::current()
{
    Scheduler *s = installed.load();
    return s ? *s : timerScheduler();
}

void Scheduler::install(Scheduler *scheduler)
{
    installed.store(scheduler);
}

bool isMainThread()
{
    const auto *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void runOnMainQueue(std::function<void()> task)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

void runOnMainQueueAfter(double seconds, std::function<void()> task, const QObject *context)
{
    if (!isMainThread()) {
        QPointer<const QObject> guard(context);
        const bool hadContext = context != nullptr;
        // The guard is checked on the main thread. A context destroyed while the hop was queued
        // drops the task, but a call made with no context is still scheduled.
        runOnMainQueue([seconds, task = std::move(task), guard, hadContext]() mutable {
            if (hadContext && !guard)
                return;
            Scheduler::current().schedule(seconds, guard.data(), std::move(task));
        });
        return;
    }
    Scheduler::current().schedule(seconds, context, std::move(task));
}

void runOnBackgroundQueue(std::function<void()> task)
{
    QThreadPool::globalInstance()->start(std::move(task));
}

} // namespace lumo
