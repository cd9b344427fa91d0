/*
 * Opens one named SQLite file as a container's store and tracks whether its single object context
 * has unsaved edits. loadPersistentStores registers a uniquely named Qt SQL connection, makes the
 * folder and file, opens the file, and on success gives the connection name to the context.
 * isLoaded, ObjectContext::save and the destructor all depend on that name.
 */
#include "platform/container/PersistentContainer.h"

#include "platform/store/PrivateFiles.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

namespace lumo {

bool ObjectContext::save(QString *error)
{
    // With no changes, a save succeeds without touching the store, even one that is not loaded.
    if (!m_changed)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("The store is not loaded");
        return false;
    }
    // Nothing is modelled yet: a save is an empty transaction that proves the store takes writes.
    if (!db.transaction() || !db.commit()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // Cleared only after the commit, so a failed save keeps the changes pending for another try.
    m_changed = false;
    ++m_saves;
    return true;
}

PersistentContainer::PersistentContainer(QString name, QString directory)
    : m_name(std::move(name)), m_directory(std::move(directory))
{
    // An empty directory is replaced by the application's data folder.
    if (m_directory.isEmpty())
        m_directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

PersistentContainer::~PersistentContainer()
{
    if (m_context.m_connection.isEmpty())
        return;
    QSqlDatabase::database(m_context.m_connection, false).close();
    QSqlDatabase::removeDatabase(m_context.m_connection);
}

QString PersistentContainer::storePath() const
{
    return QDir(m_directory).filePath(m_name + QStringLiteral(".sqlite"));
}

void PersistentContainer::loadPersistentStores(
    const std::function<void(const QString &, std::optional<QString>)> &completion)
{
    // A process-wide counter gives each container its own connection name, so two containers never
    // share one connection.
    static QAtomicInt serial;
    std::optional<QString> error;
    // Already loaded: nothing is reopened, and completion is called with no error.
    if (!isLoaded()) {
        const QString connection = QStringLiteral("lumo.container.%1").arg(serial.fetchAndAddRelaxed(1));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            if (!privatefiles::makeFolder(m_directory)) {
                error = QStringLiteral("Cannot create the folder %1").arg(m_directory);
            } else {
                privatefiles::makeDatabaseFile(storePath());
                db.setDatabaseName(storePath());
                if (!db.open())
                    error = db.lastError().text();
            }
        }
        // On failure the connection is removed and the context stays unloaded, so a later call
        // tries again.
        if (error)
            QSqlDatabase::removeDatabase(connection);
        else
            m_context.m_connection = connection;
    }
    if (completion)
        completion(storePath(), error);
}

} // namespace lumo
