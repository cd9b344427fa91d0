#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <atomic>
#include <memory>

namespace lumo {

/// Typed key-value store for settings, the login state and the profile.
///
/// Values keep their type: text (QString), flag (bool), whole number (qint64),
/// fraction (double) and list of texts (QStringList). Typed reads return their
/// fallback when the key is missing or holds another type, so a text under a
/// number key never turns into a number. Safe to use from any thread.
class DefaultsStore {
public:
    virtual ~DefaultsStore() = default;

    /// The stored value as kept (invalid QVariant when missing).
    QVariant value(const QString &key) const;
    /// Stores `value`; an invalid or null QVariant removes the key. Integral
    /// values are kept as qint64, other unsupported types are ignored. False when
    /// the change was not kept (an unsupported type, or a file that could not be
    /// written: the value then lives in memory only, until the process ends).
    bool setValue(const QString &key, const QVariant &value);
    bool remove(const QString &key) { return setValue(key, QVariant()); }
    /// setValue() for a change the viewer relies on: when it cannot be kept, the
    /// key keeps its previous value, in memory as on disk, and false is returned.
    bool commitValue(const QString &key, const QVariant &value);
    bool contains(const QString &key) const { return value(key).isValid(); }

    QString string(const QString &key, const QString &fallback = QString()) const;
    bool flag(const QString &key, bool fallback) const;
    qint64 integer(const QString &key, qint64 fallback = 0) const;
    double number(const QString &key, double fallback = 0) const;
    QStringList strings(const QString &key) const;

    /// Every stored key with its value.
    QHash<QString, QVariant> snapshot() const;

    /// The store in force: the file store in the data folder unless one was installed.
    static DefaultsStore &standard();
    /// Installs `store` as standard (not owned); nullptr restores the file store.
    static void install(DefaultsStore *store);

protected:
    DefaultsStore() = default;
    /// Called with the lock held after every change; false when it could not be kept.
    virtual bool changed(const QHash<QString, QVariant> &values) { return true; }

    void replaceAll(QHash<QString, QVariant> values);

private:
    enum class OnFailure { keepInMemory, restore };
    bool apply(const QString &key, const QVariant &value, OnFailure onFailure);

    mutable QMutex m_mutex;
    QHash<QString, QVariant> m_values;
};

/// In-memory store, for tests and throw-away state.
class MemoryDefaultsStore final : public DefaultsStore {
public:
    MemoryDefaultsStore() = default;
};

/// Store kept in one JSON file, rewritten atomically (QSaveFile) on every change,
/// so a crash while saving leaves the previous file whole.
///
/// Nothing stored is lost to a damaged file: a file that does not read as a JSON
/// object is kept aside as "<path>.unreadable-<UTC time>" before anything is written
/// (one warning names it), and entries of a readable file that cannot be decoded
/// are written back as they were until their key is written again. Whatever else stands at
/// the path (a folder, a pipe, a link to a folder or to nowhere that can be written) is moved
/// aside the same way, untouched and unread; a link to a file is read and written through.
/// Where nothing can be moved aside, one warning names the path and the reason.
class FileDefaultsStore final : public DefaultsStore {
public:
    /// Loads `path` when it exists.
    explicit FileDefaultsStore(QString path);
    const QString &path() const { return m_path; }
    /// Whether the last write reached the disk.
    bool lastWriteSucceeded() const { return m_lastWriteOk.load(); }

    /// "defaults.json" in the application's data folder.
    static QString defaultPath();
    /// Where a damaged store is kept aside: beside it, named after it and the time.
    static QString keptAsidePath(const QString &path, const QDateTime &when);

protected:
    bool changed(const QHash<QString, QVariant> &values) override;

private:
    void load();
    bool keepDamagedFileAside();

    QString m_path;
    std::atomic<bool> m_lastWriteOk{true};
    // Guarded by the store's lock, as changed() runs under it.
    QJsonObject m_undecodable;
    bool m_damagedFileInPlace = false;
    QString m_inPlaceOfFile; // what stands at the path instead of a file, or empty
    bool m_keepingAsideFailureTold = false;
};

} // namespace lumo
