#pragma once

#include <QtCore/QString>

class QSaveFile;

namespace lumo::privatefiles {

// What the application keeps on disk (its token, the service's credentials, the viewer's
// downloads) is the viewer's alone: folders 0700 and files 0600 whatever the umask says.

/// Creates `path` and any missing parents, and makes `path` itself 0700; false when it cannot.
bool makeFolder(const QString &path);

/// Makes `path` 0600, creating it empty when missing (so that a store opened on it next, such as
/// SQLite with its -wal and -shm files, starts private); false when it cannot.
bool makeFile(const QString &path);

/// makeFile() for an SQLite database, whose -wal, -shm and -journal files SQLite creates with
/// the database's own mode; those left by an earlier run are tightened as well.
bool makeDatabaseFile(const QString &path);

/// Makes an existing file 0600; nothing when it is missing.
void tightenFile(const QString &path);

/// Opens `file` for writing with its temporary file made 0600 before a byte is written, so
/// that the file it becomes on commit is private too (a save file otherwise takes the mode of
/// the file it replaces, or else the umask's); false when it cannot be opened.
bool openForWriting(QSaveFile &file);

/// Makes `folder` 0700, every folder below it 0700 and every file 0600; what earlier versions
/// left readable to others is tightened this way. Nothing happens when `folder` is missing.
void tightenTree(const QString &folder);

/// The application's data, cache and configuration folders: made private when missing,
/// tightened when present. Run once at start, before anything is written.
void secureApplicationFolders();

} // namespace lumo::privatefiles
