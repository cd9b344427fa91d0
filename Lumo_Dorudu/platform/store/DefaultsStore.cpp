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
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>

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

// What stands at the store's path when the store cannot read and write it as a file, for the
// console; empty for a regular file, nothing yet, or a link leading to either (written through,
// as QSaveFile does, so settings kept elsewhere behind a link stay there). Told apart from the
// entry's type alone: a named pipe opened to be read would hold the launch until someone writes.
QString notAFile(const QString &path)
{
    const QFileInfo entry(path);
    if (!entry.isSymLink()) {
        if (!entry.exists() || entry.isFile())
            return {};
        return entry.isDir() ? QStringLiteral("a folder") : QStringLiteral("a pipe, socket or device");
    }
    QFileInfo end(path);
    for (int hops = 0; end.isSymLink(); ++hops) {
        if (hops == 40)
            return QStringLiteral("a link that leads back to itself");
        end.setFile(end.symLinkTarget());
    }
    if (end.isFile())
        return {};
    if (end.isDir())
        return QStringLiteral("a link to a folder");
    if (end.exists())
        return QStringLiteral("a link to a pipe, socket or device");
    // The first write makes the file it leads to, when its folder is there.
    return QFileInfo(end.absolutePath()).isDir() ? QString() : QStringLiteral("a link to a folder that is missing");
}

// Whether a name is taken, also by a link that leads nowhere.
bool taken(const QString &path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

// Renames the entry itself: a folder with all it holds, a link and not what it leads to, a pipe
// without opening it (QFile::rename copies what it cannot rename, and would read a pipe), and
// never over another entry. False with the system's reason when it cannot.
bool moveEntry(const QString &from, const QString &to, QString *reason)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    const bool noReplaceUnsupported = errno == EINVAL || errno == ENOSYS;
#else
    const bool noReplaceUnsupported = true;
#endif
    if (noReplaceUnsupported) {
        if (taken(to))
            errno = EEXIST;
        else if (std::rename(source.constData(), target.constData()) == 0)
            return true;
    }
    *reason = QString::fromStdString(std::generic_category().message(errno));
    return false;
}

} // namespace

QVariant DefaultsStore::value(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values.value(key);
}

bool DefaultsStore::setValue(const QString &key, const QVariant &value)
{
    return apply(key, value, OnFailure::keepInMemory);
}

bool DefaultsStore::commitValue(const QString &key, const QVariant &value)
{
    return apply(key, value, OnFailure::restore);
}

bool DefaultsStore::apply(const QString &key, const QVariant &value, OnFailure onFailure)
{
    const QVariant stored = normalised(value);
    QMutexLocker lock(&m_mutex);
    const QVariant previous = m_values.value(key);
    if (!stored.isValid()) {
        if (value.isValid() && !value.isNull())
            return false; // unsupported type: keep what was there rather than lose it silently
        if (m_values.remove(key) == 0)
            return true;
    } else {
        m_values.insert(key, stored);
    }
    if (changed(m_values))
        return true;
    // A failed save leaves the file as it was, so putting the old value back is enough.
    if (onFailure == OnFailure::restore) {
        if (previous.isValid())
            m_values.insert(key, previous);
        else
            m_values.remove(key);
    }
    return false;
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
    load();
}

void FileDefaultsStore::load()
{
    m_inPlaceOfFile = notAFile(m_path);
    if (!m_inPlaceOfFile.isEmpty()) {
        // Written through, every save would fail or land where no launch reads it: it goes aside
        // like a damaged file, and nothing in it or behind it is read or touched.
        m_damagedFileInPlace = true;
        keepDamagedFileAside();
        return;
    }
    QFile file(m_path);
    if (!QFileInfo(m_path).isFile() || file.size() == 0)
        return; // nothing stored yet
    const QJsonDocument doc = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
    file.close();
    if (!doc.isObject()) {
        // Its keys cannot be told from one another: the whole file goes aside, and the
        // first write must not replace it before it has.
        m_damagedFileInPlace = true;
        keepDamagedFileAside();
        return;
    }
    QHash<QString, QVariant> values;
    QStringList undecodable;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QVariant v = decodeEntry(it.value());
        if (v.isValid()) {
            values.insert(it.key(), v);
        } else {
            m_undecodable.insert(it.key(), it.value());
            undecodable.append(it.key());
        }
    }
    if (!undecodable.isEmpty())
        qWarning("Settings in %s that cannot be read are kept as they are: %s", qPrintable(m_path),
                 qPrintable(undecodable.join(QStringLiteral(", "))));
    replaceAll(std::move(values));
}

QString FileDefaultsStore::keptAsidePath(const QString &path, const QDateTime &when)
{
    return path + QStringLiteral(".unreadable-") + when.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

bool FileDefaultsStore::keepDamagedFileAside()
{
    const QString stem = keptAsidePath(m_path, QDateTime::currentDateTimeUtc());
    QString aside = stem;
    for (int n = 2; taken(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    QString reason;
    if (!moveEntry(m_path, aside, &reason)) {
        // Every later save fails the same way: told once.
        if (!m_keepingAsideFailureTold) {
            m_keepingAsideFailureTold = true;
            if (m_inPlaceOfFile.isEmpty())
                qWarning("The settings file %s cannot be read and cannot be kept aside (%s): it is left as it is, "
                         "and settings are not saved until it is moved away",
                         qPrintable(m_path), qPrintable(reason));
            else
                qWarning("In place of the settings file %s there is %s, and it cannot be kept aside (%s): "
                         "settings are not saved until it is moved away",
                         qPrintable(m_path), qPrintable(m_inPlaceOfFile), qPrintable(reason));
        }
        return false;
    }
    m_damagedFileInPlace = false;
    if (m_inPlaceOfFile.isEmpty())
        qWarning("The settings file could not be read; it is kept as %s", qPrintable(aside));
    else
        qWarning("In place of the settings file there was %s; it is kept as %s", qPrintable(m_inPlaceOfFile),
                 qPrintable(aside));
    return true;
}

QString FileDefaultsStore::defaultPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.lumo-dorudu");
    return dir + QStringLiteral("/defaults.json");
}

bool FileDefaultsStore::changed(const QHash<QString, QVariant> &values)
{
    if (m_damagedFileInPlace && !keepDamagedFileAside()) {
        m_lastWriteOk = false;
        return false;
    }
    QJsonObject root = m_undecodable;
    for (auto it = values.begin(); it != values.end(); ++it)
        root.insert(it.key(), encodeEntry(it.value()));
    // It holds the service's credentials and the viewer's token: the viewer's eyes only.
    privatefiles::makeFolder(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    const bool written = privatefiles::openForWriting(file)
        && file.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) >= 0 && file.commit();
    m_lastWriteOk = written;
    if (written) {
        // A key written again has a readable entry from now on.
        for (auto it = values.begin(); it != values.end(); ++it)
            m_undecodable.remove(it.key());
    }
    return written;
}

} // namespace lumo
