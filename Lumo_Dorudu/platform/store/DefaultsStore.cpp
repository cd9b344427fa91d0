#include "DefaultsStore.h"

#include "platform/store/PrivateFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <atomic>

namespace lumo {
namespace {

std::atomic<DefaultsStore *> installedStore{nullptr};

// Integers are widened so that a read never depends on how the writer spelled the type.
QVariant normalised(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QStringList:
        return value;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QVariant::fromValue(value.toLongLong());
    case QMetaType::Float:
        return QVariant::fromValue(value.toDouble());
    default:
        return {};
    }
}

// Each entry is stored with its type, because JSON alone cannot tell 3 from 3.0.
QJsonObject encodeEntry(const QVariant &value)
{
    QJsonObject entry;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        entry[QStringLiteral("type")] = QStringLiteral("string");
        entry[QStringLiteral("value")] = value.toString();
        break;
    case QMetaType::Bool:
        entry[QStringLiteral("type")] = QStringLiteral("bool");
        entry[QStringLiteral("value")] = value.toBool();
        break;
    case QMetaType::LongLong:
        // As text: a double cannot hold every 64-bit integer.
        entry[QStringLiteral("type")] = QStringLiteral("int");
        entry[QStringLiteral("value")] = QString::number(value.toLongLong());
        break;
    case QMetaType::Double:
        entry[QStringLiteral("type")] = QStringLiteral("double");
        entry[QStringLiteral("value")] = value.toDouble();
        break;
    case QMetaType::QStringList:
        entry[QStringLiteral("type")] = QStringLiteral("strings");
        entry[QStringLiteral("value")] = QJsonArray::fromStringList(value.toStringList());
        break;
    default:
        break;
    }
    return entry;
}

QVariant decodeEntry(const QJsonValue &json)
{
    const QJsonObject entry = json.toObject();
    const QString type = entry.value(QStringLiteral("type")).toString();
    const QJsonValue v = entry.value(QStringLiteral("value"));
    if (type == QLatin1String("string") && v.isString())
        return v.toString();
    if (type == QLatin1String("bool") && v.isBool())
        return v.toBool();
    if (type == QLatin1String("int") && v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        return ok ? QVariant::fromValue(n) : QVariant();
    }
    if (type == QLatin1String("double") && v.isDouble())
        return v.toDouble();
    if (type == QLatin1String("strings") && v.isArray()) {
        QStringList list;
        for (const QJsonValue &item : v.toArray()) {
            if (!item.isString())
                return {};
            list.append(item.toString());
        }
        return list;
    }
    return {};
}

} // namespace

QVariant DefaultsStore::value(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values.value(key);
}

void DefaultsStore::setValue(const QString &key, const QVariant &value)
{
    const QVariant stored = normalised(value);
    QMutexLocker lock(&m_mutex);
    if (!stored.isValid()) {
        if (value.isValid() && !value.isNull())
            return; // unsupported type: keep what was there rather than lose it silently
        if (m_values.remove(key) == 0)
            return;
    } else {
        m_values.insert(key, stored);
    }
    changed(m_values);
}

QString DefaultsStore::string(const QString &key, const QString &fallback) const
{
    const QVariant v = value(key);
    return v.metaType().id() == QMetaType::QString ? v.toString() : fallback;
}

bool DefaultsStore::flag(const QString &key, bool fallback) const
{
    const QVariant v = value(key);
    return v.metaType().id() == QMetaType::Bool ? v.toBool() : fallback;
}

qint64 DefaultsStore::integer(const QString &key, qint64 fallback) const
{
    const QVariant v = value(key);
    return v.metaType().id() == QMetaType::LongLong ? v.toLongLong() : fallback;
}

double DefaultsStore::number(const QString &key, double fallback) const
{
    const QVariant v = value(key);
    const int id = v.metaType().id();
    return (id == QMetaType::Double || id == QMetaType::LongLong) ? v.toDouble() : fallback;
}

QStringList DefaultsStore::strings(const QString &key) const
{
    const QVariant v = value(key);
    return v.metaType().id() == QMetaType::QStringList ? v.toStringList() : QStringList();
}

QHash<QString, QVariant> DefaultsStore::snapshot() const
{
    QMutexLocker lock(&m_mutex);
    return m_values;
}

void DefaultsStore::replaceAll(QHash<QString, QVariant> values)
{
    QMutexLocker lock(&m_mutex);
    m_values = std::move(values);
}

DefaultsStore &DefaultsStore::standard()
{
    if (DefaultsStore *store = installedStore.load())
        return *store;
    static FileDefaultsStore fileStore(FileDefaultsStore::defaultPath());
    return fileStore;
}

void DefaultsStore::install(DefaultsStore *store)
{
    installedStore.store(store);
}

FileDefaultsStore::FileDefaultsStore(QString path) : m_path(std::move(path))
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return;
    QHash<QString, QVariant> values;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QVariant v = decodeEntry(it.value());
        if (v.isValid())
            values.insert(it.key(), v);
    }
    replaceAll(std::move(values));
}

QString FileDefaultsStore::defaultPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.lumo-dorudu");
    return dir + QStringLiteral("/defaults.json");
}

void FileDefaultsStore::changed(const QHash<QString, QVariant> &values)
{
    QJsonObject root;
    for (auto it = values.begin(); it != values.end(); ++it)
        root.insert(it.key(), encodeEntry(it.value()));
    // It holds the service's credentials and the viewer's token: the viewer's eyes only.
    privatefiles::makeFolder(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    m_lastWriteOk = privatefiles::openForWriting(file)
        && file.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) >= 0 && file.commit();
}

} // namespace lumo
