#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QDeadlineTimer;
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
        /// power cut leaves, was taken over): it may start. So it may when no lock can be had
        /// that any copy could hold (a read-only or full folder, a lock file left behind that
        /// cannot be removed): it starts without one, and a console line says why.
        first,
        /// Another copy runs on the folder and was asked to bring its window forward.
        forwarded,
        /// Another copy holds the folder's lock (a stopped one still does) but did not answer:
        /// the viewer is told it runs.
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

    /// Takes the folder for this copy, or asks the copy holding it to come forward. Once. A copy
    /// that holds the folder but does not answer (it quits, or starts) is waited for as long as
    /// `answerWaitMs` lasts.
    Claim claim(int answerWaitMs = kAnswerWaitMs);

    /// The local socket's address for `dataFolder`: one per folder, in the user's runtime folder.
    static QString serverName(const QString &dataFolder);

signals:
    /// A later launch over the same folder asked for this copy's window.
    void activationRequested();

private:
    /// What became of a lock file this launch could not take.
    enum class Leftover {
        /// It is gone (nobody held it, so it was removed): the lock may be tried again at once.
        gone,
        /// A copy holds it.
        held,
        /// Another launch is removing it.
        busy,
        /// No copy of this user's holds it, but it cannot be removed or replaced: another user's,
        /// a folder, or in a folder that takes no new file.
        unclaimable,
    };
    /// How long a launch waits between two tries of a lock that it was not given.
    static constexpr int kRetryMs = 50;

    /// Removes the lock file when no live process holds it; `trouble` says why an unclaimable
    /// one is.
    Leftover takeOverUnheld(const QString &lockPath, QString &trouble);
    /// Asks the copy holding the folder to bring its window forward; true when it said it did.
    bool askToComeForward(const QDeadlineTimer &deadline) const;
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
