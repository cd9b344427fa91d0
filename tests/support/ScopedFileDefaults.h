#pragma once

#include "platform/store/DefaultsStore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace lumo::test {

/// Installs a defaults store kept in a file of its own folder for the lifetime of the object,
/// then puts back the store that was in force before.
///
/// block() makes every later write fail, also for root (whom permissions do not stop): the
/// folder is moved aside and a plain file takes its name. restart() puts the folder back and
/// reads the file again, as the next launch would find it.
class ScopedFileDefaults {
public:
    ScopedFileDefaults() : m_previous(&DefaultsStore::standard())
    {
        QDir().mkpath(folder());
        open();
    }
    ~ScopedFileDefaults()
    {
        DefaultsStore::install(m_previous);
        unblock();
    }
    ScopedFileDefaults(const ScopedFileDefaults &) = delete;
    ScopedFileDefaults &operator=(const ScopedFileDefaults &) = delete;

    FileDefaultsStore &store() { return *m_store; }
    QString folder() const { return m_root.filePath(QStringLiteral("data")); }
    QString path() const { return QDir(folder()).filePath(QStringLiteral("defaults.json")); }

    /// True once the store's folder is out of reach.
    bool block()
    {
        if (m_blocked)
            return true;
        if (!QDir().rename(folder(), keptFolder()))
            return false;
        QFile wall(folder());
        m_blocked = wall.open(QIODevice::WriteOnly);
        return m_blocked;
    }

    /// The store read again from what reached the disk.
    FileDefaultsStore &restart()
    {
        unblock();
        open();
        return *m_store;
    }

private:
    QString keptFolder() const { return m_root.filePath(QStringLiteral("data.kept")); }
    void unblock()
    {
        if (!m_blocked)
            return;
        QFile::remove(folder());
        QDir().rename(keptFolder(), folder());
        m_blocked = false;
    }
    void open()
    {
        DefaultsStore::install(m_previous);
        m_store = std::make_unique<FileDefaultsStore>(path());
        DefaultsStore::install(m_store.get());
    }

    QTemporaryDir m_root;
    DefaultsStore *m_previous;
    std::unique_ptr<FileDefaultsStore> m_store;
    bool m_blocked = false;
};

} // namespace lumo::test
