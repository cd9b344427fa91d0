#pragma once

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QVariant>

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
    /// values are kept as qint64, other unsupported types are ignored.
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key) { setValue(key, QVariant()); }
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
    /// Called with the lock held after every change.
    virtual void changed(const QHash<QString, QVariant> &values) {}

    void replaceAll(QHash<QString, QVariant> values);

private:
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
class FileDefaultsStore final : public DefaultsStore {
public:
    /// Loads `path` when it exists; an unreadable or corrupt file starts empty.
    explicit FileDefaultsStore(QString path);
    const QString &path() const { return m_path; }
    /// Whether the last write reached the disk.
    bool lastWriteSucceeded() const { return m_lastWriteOk; }

    /// "defaults.json" in the application's data folder.
    static QString defaultPath();

protected:
    void changed(const QHash<QString, QVariant> &values) override;

private:
    QString m_path;
    bool m_lastWriteOk = true;
};

} // namespace lumo
