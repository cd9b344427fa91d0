#pragma once

#include "platform/db/ObjectStore.h"

#include <QtCore/QTemporaryDir>

#include <memory>

namespace lumo::test {

/// A fresh object store in its own temporary folder, installed as the shared store for the
/// lifetime of this object, so that no test reads or writes the real one.
class ScopedObjectStore {
public:
    ScopedObjectStore()
        : m_store(std::make_unique<db::ObjectStore>(m_dir.filePath(QStringLiteral("objects.sqlite"))))
    {
        db::installSharedObjectStore(m_store.get());
    }
    ~ScopedObjectStore() { db::installSharedObjectStore(nullptr); }
    ScopedObjectStore(const ScopedObjectStore &) = delete;
    ScopedObjectStore &operator=(const ScopedObjectStore &) = delete;

    /// The installed store.
    db::ObjectStore &store() { return *m_store; }
    /// Its file, for a test that reopens it as after a restart.
    QString path() const { return m_store->path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::ObjectStore> m_store;
};

} // namespace lumo::test
