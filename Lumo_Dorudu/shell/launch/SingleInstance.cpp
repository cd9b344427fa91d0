#include "shell/launch/SingleInstance.h"

#include "platform/l10n/Localization.h"
#include "platform/store/PrivateFiles.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace lumo {
namespace {

Q_LOGGING_CATEGORY(lcInstance, "lumo.instance")

const QByteArray kActivate = QByteArrayLiteral("activate\n");
const QByteArray kActivated = QByteArrayLiteral("activated\n");
// A socket's address must fit in sockaddr_un (108 bytes on Linux, the last for the terminator).
constexpr qsizetype kMaxSocketPath = 100;

/// The guard a removal of the lock file takes, the one QLockFile itself takes for stale files.
QString removalGuardPath(const QString &lockPath) { return lockPath + QStringLiteral(".rmlock"); }

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

/// Why no file can be made in `folder`, for the viewer to mend: `error` is how making one failed.
QString whyNoFileCanBeMade(const QString &folder, QLockFile::LockError error)
{
    const QByteArray path = QFile::encodeName(folder);
    struct statvfs disk {};
    if (::statvfs(path.constData(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY)
            return QStringLiteral("the folder is on a read-only file system");
        if (disk.f_bavail == 0)
            return QStringLiteral("the disk is full");
    }
    if (::access(path.constData(), W_OK) != 0) {
        const int writable = errno;
        return QStringLiteral("the folder cannot be written (%1)").arg(errorText(writable));
    }
    return error == QLockFile::PermissionError ? QStringLiteral("the folder cannot be written")
                                               : QStringLiteral("no file can be made in the folder");
}

/// A file descriptor closed with its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

QString SingleInstance::alreadyRunningText()
{
    return Localization::shared().text("Lumo Dorudu is already running.");
}

SingleInstance::SingleInstance(QString dataFolder, QObject *parent)
    : QObject(parent), m_folder(QDir(dataFolder).absolutePath())
{
}

SingleInstance::~SingleInstance()
{
    stopAnswering();
    if (!m_lock || !m_lock->isLocked())
        return;
    // The lock is let go under the removal guard: a lock file closes before it is removed, and a
    // launch taking it over in between would make a lock of its own that this removal then takes.
    // The guard is held only for a removal's moment: a launch stopped in the midst of one is waited
    // for no longer than kReleaseWaitMs.
    QLockFile removal(removalGuardPath(m_lock->fileName()));
    const QDeadlineTimer deadline(kReleaseWaitMs);
    while (!removal.tryLock(0) && removal.error() == QLockFile::LockFailedError && !deadline.hasExpired())
        QThread::msleep(5);
    m_lock->unlock();
}

QString SingleInstance::serverName(const QString &dataFolder)
{
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    const QByteArray digest = QCryptographicHash::hash((canonical.isEmpty() ? dataFolder : canonical).toUtf8(),
                                                       QCryptographicHash::Sha256);
    const QString name = QStringLiteral("lumo-dorudu-") + QString::fromLatin1(digest.toHex().left(24));
    // The runtime folder is the user's own; without one (or one too deep for a socket's
    // address) the name goes to the temporary folder, as the local server places bare names.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString inRuntime = QDir(runtime).filePath(name);
    if (!runtime.isEmpty() && inRuntime.toLocal8Bit().size() <= kMaxSocketPath)
        return inRuntime;
    return name;
}

SingleInstance::Claim SingleInstance::claim(int answerWaitMs)
{
    if (m_lock)
        return Claim::first;
    if (!privatefiles::makeFolder(m_folder))
        qCWarning(lcInstance, "Cannot make the data folder %s", qPrintable(m_folder));
    const QString lockPath = QDir(m_folder).filePath(lockFileName());
    m_lock = std::make_unique<QLockFile>(lockPath);
    // The lock lasts as long as its copy runs, however long: it is never stale by its age.
    m_lock->setStaleLockTime(0);
    // A copy that quits stops answering first and lets go of the lock a moment later, and a launch
    // beside this one takes a lock over or starts answering within a moment: so for as long as the
    // answer wait lasts, a lock whose holder does not answer is tried again.
    const QDeadlineTimer deadline(answerWaitMs);
    bool toldWaiting = false;
    for (;;) {
        if (m_lock->tryLock(0)) {
            listen();
            return Claim::first;
        }
        if (m_lock->error() != QLockFile::LockFailedError) {
            // The folder takes no lock (read-only, full): nothing can be written there by any copy,
            // so there is nothing to guard either.
            qCWarning(lcInstance, "Cannot take the lock %s: %s; starting without it", qPrintable(lockPath),
                      qPrintable(whyNoFileCanBeMade(m_folder, m_lock->error())));
            return Claim::first;
        }
        QString trouble;
        const Leftover leftover = takeOverUnheld(lockPath, trouble);
        if ((leftover == Leftover::held || leftover == Leftover::unclaimable) && askToComeForward(deadline))
            return Claim::forwarded;
        if (leftover == Leftover::unclaimable) {
            // No copy of ours holds it, and none answers: it only stands in the way. The launch
            // goes on as over a folder that takes no lock, and the viewer is told what to mend.
            qCWarning(lcInstance, "Cannot take the lock %s: %s; starting without it", qPrintable(lockPath),
                      qPrintable(trouble));
            return Claim::first;
        }
        if (deadline.hasExpired())
            return Claim::refused;
        if (leftover == Leftover::gone)
            continue;
        if (!toldWaiting) {
            qCInfo(lcInstance, "Waiting for %s: %s", qPrintable(lockPath),
                   leftover == Leftover::held ? "the copy that holds it does not answer"
                                              : "another launch is taking it over");
            toldWaiting = true;
        }
        QThread::msleep(kRetryMs);
    }
}

SingleInstance::Leftover SingleInstance::takeOverUnheld(const QString &lockPath, QString &trouble)
{
    // What the file says proves nothing: a power cut leaves it empty, and the process it names
    // may be this very launch (a process namespace of its own gives it the same id every time)
    // or a copy over another folder. A copy that runs still holds the file at the system level,
    // so a file nobody holds is removed and claimed afresh. The removal guard is the one the lock
    // itself takes for stale files, so that no launch removes a lock another one just made.
    const QByteArray path = QFile::encodeName(lockPath);
    // Read only, so that a file this launch may not write is still looked at (and never waiting
    // on a pipe by that name).
    const Descriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0) {
        const int error = errno;
        if (error == ENOENT)
            return Leftover::gone;
        // Another user's (the application once ran as root, say): no copy of this user's holds it.
        trouble = QStringLiteral("it cannot be opened (%1)").arg(errorText(error));
        return Leftover::unclaimable;
    }
    struct stat opened {};
    if (::fstat(file.fd(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        trouble = S_ISDIR(opened.st_mode) ? QStringLiteral("it is a folder") : QStringLiteral("it is not a file");
        return Leftover::unclaimable;
    }
    QLockFile removal(removalGuardPath(lockPath));
    if (!removal.tryLock(0)) {
        if (removal.error() == QLockFile::LockFailedError)
            return Leftover::busy;
        // No file can be made in the folder (read-only, full): no launch can make a lock there
        // either, so only whether a copy holds this one matters, and a shared test of it stands
        // in nobody's way.
        if (::flock(file.fd(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            return Leftover::held;
        trouble = QStringLiteral("no copy holds it, but it cannot be removed: ") +
                  whyNoFileCanBeMade(QFileInfo(lockPath).path(), removal.error());
        return Leftover::unclaimable;
    }
    // The file may have been replaced since it was opened, by a launch that took it over.
    struct stat named {};
    if (::stat(path.constData(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
        return Leftover::gone;
    if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            return Leftover::held;
        trouble = QStringLiteral("it cannot be locked (%1)").arg(errorText(error));
        return Leftover::unclaimable;
    }
    if (::unlink(path.constData()) != 0 && errno != ENOENT) {
        const int error = errno;
        trouble = QStringLiteral("no copy holds it, but it cannot be removed (%1)").arg(errorText(error));
        return Leftover::unclaimable;
    }
    qCInfo(lcInstance, "Took over the data folder %s: no running copy held its lock", qPrintable(m_folder));
    return Leftover::gone;
}

bool SingleInstance::askToComeForward(const QDeadlineTimer &deadline) const
{
    const auto remainingMs = [&deadline] { return int(qMax<qint64>(deadline.remainingTime(), 0)); };
    QLocalSocket socket;
    socket.connectToServer(serverName(m_folder));
    if (!socket.waitForConnected(remainingMs()))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(remainingMs());
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(remainingMs()))
        reply += socket.readAll();
    return reply == kActivated;
}

void SingleInstance::stopAnswering()
{
    if (m_server)
        m_server->close();
}

void SingleInstance::listen()
{
    const QString name = serverName(m_folder);
    // The lock is ours: an address left behind is that of a copy that is gone.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        qCWarning(lcInstance, "Later launches cannot reach this one: %s", qPrintable(m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    // A copy that quits takes no launches from the start of its quit: one brought forward then
    // would find nothing running a moment later.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &SingleInstance::stopAnswering);
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kActivate.size())
                    socket->disconnectFromServer();
                return;
            }
            // Anything but the one request is dropped, and so is every request once quitting.
            if (socket->readLine(kActivate.size() + 1) == kActivate && m_server->isListening()) {
                emit activationRequested();
                socket->write(kActivated);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

void bringWindowsForward()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

} // namespace lumo
