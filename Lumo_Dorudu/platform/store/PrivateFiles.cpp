/*
 * Keeps what the application writes on disk readable by its owner only: folders get owner read,
 * write and execute, files owner read and write, whatever the umask. Every helper ends in setMode,
 * which leaves symbolic links alone and changes a mode only when it differs. makeFolder and
 * makeFile create before they tighten, and tightenTree walks a folder that already exists.
 * secureApplicationFolders applies these to the application's own data, cache and configuration
 * folders and skips shared ones. openForWriting sets the mode on a QSaveFile's temporary file
 * before anything is written to it.
 */
#include "platform/store/PrivateFiles.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

namespace lumo::privatefiles {
namespace {

// The User flags sit beside the Owner flags because QFileInfo::permissions() reports both for a
// file the current user owns; without them the equality test in setMode would never match.
constexpr QFileDevice::Permissions kFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
    | QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions kFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

bool setMode(const QString &path, QFileDevice::Permissions mode)
{
    // A symbolic link would hand its target's mode over; links are left as they are.
    const QFileInfo info(path);
    if (info.isSymLink())
        return true;
    // The comparison is exact, so any extra bit, such as group read, causes a reset, while a mode
    // that already matches costs no write.
    if (info.permissions() == mode)
        return true;
    return QFile::setPermissions(path, mode);
}

// Only exact matches after cleanPath count, so a folder below the home folder is not treated as
// shared.
bool isSharedFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(folder);
    if (path == QDir::cleanPath(QDir::homePath()) || path == QDir::rootPath())
        return true;
    for (const auto shared : {QStandardPaths::GenericDataLocation, QStandardPaths::GenericCacheLocation,
                              QStandardPaths::GenericConfigLocation}) {
        if (path == QDir::cleanPath(QStandardPaths::writableLocation(shared)))
            return true;
    }
    return false;
}

} // namespace

bool makeFolder(const QString &path)
{
    // mkpath also succeeds when the folder already exists, so an existing folder is tightened
    // again; parents it creates keep the default mode.
    if (path.isEmpty() || !QDir().mkpath(path))
        return false;
    return setMode(path, kFolderMode);
}

bool makeFile(const QString &path)
{
    // NewOnly fails if the file appears between the check and the open. The second exists()
    // accepts that case, so only a file that still does not exist counts as failure.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        // Created with the owner's rights only, so no moment passes in which others may read it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kFileMode) && !QFileInfo::exists(path))
            return false;
    }
    return setMode(path, kFileMode);
}

void tightenFile(const QString &path)
{
    if (QFileInfo::exists(path))
        setMode(path, kFileMode);
}

bool makeDatabaseFile(const QString &path)
{
    // The companions are tightened before makeFile, and missing ones are skipped; for "app.db"
    // these are "app.db-wal", "app.db-shm" and "app.db-journal".
    for (const char *companion : {"-wal", "-shm", "-journal"})
        tightenFile(path + QLatin1String(companion));
    return makeFile(path);
}

bool openForWriting(QSaveFile &file)
{
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // On failure cancelWriting() followed by commit() throws away the temporary file and leaves
    // the target as it was.
    if (!file.setPermissions(kFileMode)) {
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return false;
    }
    return true;
}

void tightenTree(const QString &folder)
{
    const QFileInfo root(folder);
    // A link or a non-folder is left alone, and the iterator is given no FollowSymlinks, so links
    // to folders are never entered.
    if (!root.isDir() || root.isSymLink())
        return;
    setMode(folder, kFolderMode);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink())
            continue;
        setMode(entry.filePath(), entry.isDir() ? kFolderMode : kFileMode);
    }
}

void secureApplicationFolders()
{
    for (const auto location :
         {QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation, QStandardPaths::AppConfigLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // Without an application name these are the shared folders of every program: not ours.
        if (folder.isEmpty() || isSharedFolder(folder))
            continue;
        // An existing folder has its whole tree tightened; a missing one is created private.
        if (QFileInfo(folder).isDir())
            tightenTree(folder);
        else
            makeFolder(folder);
    }
}

} // namespace lumo::privatefiles
