#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace lumo {

/// The context objects are edited in; it only tracks whether something changed since the last save.
class ObjectContext {
public:
    bool hasChanges() const { return m_changed; }
    /// Records an edit (the application defines no entity yet, so only tests call this).
    void markChanged() { m_changed = true; }
    /// Writes the changes to the store; false with the reason in `error` when that fails.
    bool save(QString *error = nullptr);
    int saveCount() const { return m_saves; }

private:
    friend class PersistentContainer;
    QString m_connection;
    bool m_changed = false;
    int m_saves = 0;
};

/// A named on-device data container: one SQLite file "<name>.sqlite" in `directory`.
class PersistentContainer {
public:
    /// `directory` empty means the application's data folder.
    explicit PersistentContainer(QString name, QString directory = {});
    ~PersistentContainer();
    PersistentContainer(const PersistentContainer &) = delete;
    PersistentContainer &operator=(const PersistentContainer &) = delete;

    const QString &name() const { return m_name; }
    QString storePath() const;

    /// Opens (creating when needed) the store file; `completion` gets its path and, on failure,
    /// the reason. Runs before this returns.
    void loadPersistentStores(const std::function<void(const QString &storePath, std::optional<QString> error)> &completion);
    bool isLoaded() const { return !m_context.m_connection.isEmpty(); }

    ObjectContext &viewContext() { return m_context; }

private:
    QString m_name;
    QString m_directory;
    ObjectContext m_context;
};

} // namespace lumo
