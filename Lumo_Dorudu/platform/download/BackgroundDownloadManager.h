#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
class QNetworkReply;

namespace lumo::download {

/// A size or speed as a number in a unit ("KB", "MB", "GB").
struct ScaledFigure {
    float value = 0;
    QString unit;
};

/// One progress report of a task. The sizes, the speed and the remaining time are absent until known.
struct TaskProgress {
    std::optional<ScaledFigure> totalSize;
    std::optional<ScaledFigure> downloadedSize;
    std::optional<ScaledFigure> speed;
    /// Hours, minutes and seconds left, present together.
    struct Remaining {
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
    };
    std::optional<Remaining> remainingTime;
    float progress = 0;
};

/// `bytes` in the largest of KB, MB and GB that keeps the number at 1 or more (KB below that).
ScaledFigure scaledBytes(double bytes);

enum class TaskState { running, paused, failed, finished, cancelled };

/// What the owner of a manager hears about its tasks, always on the main thread.
class BackgroundDownloadDelegate {
public:
    virtual ~BackgroundDownloadDelegate() = default;
    virtual void downloadProgress(int index, const TaskProgress &progress) = 0;
    /// The whole file (a 2xx answer with its full length) lies at `temporaryPath`, next to the
    /// destination; move it away before returning, as it is removed afterwards.
    virtual void downloadFinishedAt(int index, const QString &temporaryPath) = 0;
    /// The task stopped without its file; its partial file is kept when it can be resumed.
    virtual void downloadFailed(int index, const QString &reason) = 0;
};

/// Opens the partial file of a task for writing (appending or from the start). Tests install one
/// that fails, as a full disk does.
using SinkOpener = std::function<std::unique_ptr<QIODevice>(const QString &path, bool append)>;

/// Transfers files over HTTP, each streamed into "<destination>.part" so that a destination
/// never holds a partial file. Paused and dropped transfers resume with a byte range, guarded
/// by the validator the server gave, and start over when the server ignores the range or the
/// file changed. Lives on the main thread.
class BackgroundDownloadManager : public QObject {
    Q_OBJECT

public:
    /// `delegate` is not owned and must outlive the manager (its owner holds both).
    BackgroundDownloadManager(QString sessionIdentifier, BackgroundDownloadDelegate *delegate,
                              std::function<void()> backgroundCompletionHandler = {});
    ~BackgroundDownloadManager() override;

    const QString &sessionIdentifier() const { return m_sessionIdentifier; }

    /// Starts a transfer of `url` into `destinationPath`; its index.
    int addTask(const QString &fileName, const QUrl &url, const QString &destinationPath);
    /// Pause, resume and cancel act on a task that exists and has not ended; otherwise nothing
    /// happens. Resume also restarts a failed task. Cancel removes the partial file.
    void pauseTask(int index);
    void resumeTask(int index);
    void cancelTask(int index);

    int taskCount() const { return int(m_tasks.size()); }
    std::optional<TaskState> taskState(int index) const;

    /// The partial-file opener in force for new writes; nullptr restores plain files.
    static void setSinkOpener(SinkOpener opener);
    /// How many times in a row a dropped transfer resumes by itself, with no byte gained in
    /// between, before it is reported failed. Bytes gained renew the count.
    static constexpr int kAutomaticResumes = 3;
    /// How many times a server error (5xx) is tried again, each after twice the pause of the one
    /// before (2 s first, on the main-queue scheduler), before the task fails. Bytes gained renew it.
    static constexpr int kServerErrorRetries = 3;
    /// Suffix of the partial file next to each destination.
    static QString partialSuffix() { return QStringLiteral(".part"); }
    /// Whether a live task of this process writes the partial file at `path`.
    static bool isPartialInUse(const QString &path);

private:
    struct Task;
    void startRequest(Task &task);
    void onHeaders(Task &task);
    void onData(Task &task);
    void onFinished(Task &task);
    void reportProgress(Task &task, bool force);
    void fail(Task &task, const QString &reason, bool keepPartial);
    void renewBudgets(Task &task);
    /// Drops the partial file and its validator and asks for the whole file (once per resume).
    void startOver(Task &task);
    void startAgainAfter(Task &task, double seconds);
    void dropReply(Task &task);
    Task *taskAt(int index);

    QString m_sessionIdentifier;
    BackgroundDownloadDelegate *m_delegate;
    std::function<void()> m_backgroundCompletionHandler;
    std::vector<std::unique_ptr<Task>> m_tasks;
};

} // namespace lumo::download
