#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace lumo {

/// One running application per data folder. Two copies over one folder would sweep each other's
/// files (a running transfer's partial file, a video between its move into place and its record)
/// and write one store at once, so the first copy holds a lock in the folder for as long as it
/// runs, and listens for later launches to bring its window forward.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        /// This copy holds the folder now (a lock file that no running copy held, as a crash or a
        /// power cut leaves, was taken over): it may start.
        first,
        /// Another copy runs on the folder and was asked to bring its window forward.
        forwarded,
        /// Another copy runs on the folder but did not answer: the viewer is told it runs.
        refused,
    };

    /// How long a later launch waits for the running copy to answer, in milliseconds.
    static constexpr int kAnswerWaitMs = 3000;
    /// How long a copy that quits waits to let go of its lock while a launch removes a lock file.
    static constexpr int kReleaseWaitMs = 10000;
    /// The lock's name in the data folder.
    static QString lockFileName() { return QStringLiteral("instance.lock"); }
    /// The text a launch that cannot start tells the viewer.
    static QString alreadyRunningText();

    /// For the data folder at `dataFolder` (made when missing).
    explicit SingleInstance(QString dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    /// Takes the folder for this copy, or asks the copy holding it to come forward. Once.
    Claim claim(int answerWaitMs = kAnswerWaitMs);

    /// The local socket's address for `dataFolder`: one per folder, in the user's runtime folder.
    static QString serverName(const QString &dataFolder);

signals:
    /// A later launch over the same folder asked for this copy's window.
    void activationRequested();

private:
    /// Removes the lock file when no live process holds it and takes the lock; false otherwise.
    bool takeOverUnheld(const QString &lockPath, int waitMs);
    void listen();
    void stopAnswering();
    void answer();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

/// Brings the application's visible windows forward (restored when minimised) and activates them.
void bringWindowsForward();

} // namespace lumo
