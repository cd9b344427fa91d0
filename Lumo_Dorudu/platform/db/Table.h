#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace lumo::db {

/// Base of every stored record: its row in the store, 0 while the record is not stored.
struct Record {
    qint64 storeId = 0;
};

/// A single stored value (a number, a text, a blob or a truth value), not a list or an object.
inline bool isScalar(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

/// A value that reads as a whole number: an integer, an integral real or a text of digits (how
/// whole numbers are kept inside the JSON of a list).
inline bool isWholeNumber(const QVariant &v)
{
    if (!isScalar(v) || v.metaType().id() == QMetaType::Bool)
        return false;
    bool ok = false;
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        return std::isfinite(d) && std::abs(d) < 9.0e18 && d == double(qint64(d));
    }
    v.toLongLong(&ok);
    return ok;
}

/// How one C++ field type is kept in an SQLite column. `decodes` says whether a stored value
/// reads as the type, without losing it (a text in a number's column does not).
template <class T>
struct ValueTraits;

template <>
struct ValueTraits<qint64> {
    static QString sqlType() { return QStringLiteral("INTEGER"); }
    static QVariant toVariant(qint64 v) { return QVariant::fromValue(v); }
    static qint64 fromVariant(const QVariant &v) { return v.isNull() ? 0 : v.toLongLong(); }
    static bool decodes(const QVariant &v) { return v.isNull() || isWholeNumber(v); }
};

template <>
struct ValueTraits<int> {
    static QString sqlType() { return QStringLiteral("INTEGER"); }
    static QVariant toVariant(int v) { return QVariant::fromValue(qint64(v)); }
    static int fromVariant(const QVariant &v) { return v.isNull() ? 0 : v.toInt(); }
    static bool decodes(const QVariant &v)
    {
        if (v.isNull())
            return true;
        bool ok = false;
        v.toInt(&ok);
        return ok && isWholeNumber(v);
    }
};

template <>
struct ValueTraits<double> {
    static QString sqlType() { return QStringLiteral("REAL"); }
    static QVariant toVariant(double v) { return QVariant::fromValue(v); }
    static double fromVariant(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }
    static bool decodes(const QVariant &v)
    {
        bool ok = v.isNull();
        if (!ok && isScalar(v))
            v.toDouble(&ok);
        return ok;
    }
};

template <>
struct ValueTraits<bool> {
    static QString sqlType() { return QStringLiteral("INTEGER"); }
    static QVariant toVariant(bool v) { return QVariant::fromValue(qint64(v ? 1 : 0)); }
    static bool fromVariant(const QVariant &v) { return !v.isNull() && v.toLongLong() != 0; }
    static bool decodes(const QVariant &v) { return v.isNull() || v.metaType().id() == QMetaType::Bool || isWholeNumber(v); }
};

/// Texts are bound as non-null even when empty, so that an empty text never reads back as absent.
template <>
struct ValueTraits<QString> {
    static QString sqlType() { return QStringLiteral("TEXT"); }
    static QVariant toVariant(const QString &v) { return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v); }
    static QString fromVariant(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
    static bool decodes(const QVariant &v) { return v.isNull() || isScalar(v); }
};

/// Optional values are NULL when absent.
template <class T>
struct ValueTraits<std::optional<T>> {
    static QString sqlType() { return ValueTraits<T>::sqlType(); }
    static QVariant toVariant(const std::optional<T> &v) { return v ? ValueTraits<T>::toVariant(*v) : QVariant(); }
    static std::optional<T> fromVariant(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return std::nullopt;
        return ValueTraits<T>::fromVariant(v);
    }
    static bool decodes(const QVariant &v) { return !v.isValid() || v.isNull() || ValueTraits<T>::decodes(v); }
};

/// What the store needs to know of one column.
struct ColumnInfo {
    QString name;
    QString sqlType;
    bool key = false;      // unique; `ObjectStore::upsert` and `find` go by it
    bool indexed = false;  // queried often: gets an index
};

/// A table's name and columns, independent of the record type.
struct TableInfo {
    QString name;
    std::vector<ColumnInfo> columns;
    /// Position of the key column, or -1 when the type has none.
    int keyColumn() const
    {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].key)
                return int(i);
        return -1;
    }
    /// Position of the column called `column`, or -1.
    int columnIndex(const QString &column) const
    {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name == column)
                return int(i);
        return -1;
    }
};

/// The declarative description of record type R's table: name, then one line per stored field.
///
///     static const lumo::db::Table<Position> &table() {
///         static const auto t = lumo::db::Table<Position>("Position")
///             .key("movieUrl", &Position::movieUrl)
///             .column("duration", &Position::duration);
///         return t;
///     }
template <class R>
class Table {
public:
    /// A table called `name` (also the stored type's name).
    explicit Table(QString name) { m_info.name = std::move(name); }

    /// A stored field.
    template <class T>
    Table &&column(const QString &name, T R::*member) &&
    {
        add<T>(name, member, false, false);
        return std::move(*this);
    }
    /// A stored field with an index, for fields that `ObjectStore::where` looks up often.
    template <class T>
    Table &&indexed(const QString &name, T R::*member) &&
    {
        add<T>(name, member, false, true);
        return std::move(*this);
    }
    /// The primary key: unique and indexed; at most one per table.
    template <class T>
    Table &&key(const QString &name, T R::*member) &&
    {
        add<T>(name, member, true, true);
        return std::move(*this);
    }
    /// A list of records of type E (with its own `table()`) kept inside the owning record:
    /// stored, read and deleted together with it.
    template <class E>
    Table &&list(const QString &name, std::vector<E> R::*member) &&
    {
        m_info.columns.push_back({name, QStringLiteral("TEXT"), false, false});
        m_get.push_back([member](const R &r) {
            QJsonArray array;
            for (const E &element : r.*member)
                array.append(E::table().toJson(element));
            return QVariant(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
        });
        m_set.push_back([member](R &r, const QVariant &v) {
            (r.*member).clear();
            // An absent list (a row older than the column) is an empty one.
            if (!v.isValid() || v.isNull() || (isScalar(v) && v.toString().isEmpty()))
                return true;
            if (!isScalar(v))
                return false;
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(v.toString().toUtf8(), &error);
            bool whole = error.error == QJsonParseError::NoError && document.isArray();
            for (const QJsonValue &value : document.array()) {
                E element{};
                whole = value.isObject() && E::table().decodeJson(value.toObject(), element) && whole;
                (r.*member).push_back(std::move(element));
            }
            return whole;
        });
        return std::move(*this);
    }

    /// The table's name and columns.
    const TableInfo &info() const { return m_info; }
    /// The record's column values, in column order.
    QVariantList values(const R &record) const
    {
        QVariantList out;
        out.reserve(qsizetype(m_get.size()));
        for (const auto &get : m_get)
            out.append(get(record));
        return out;
    }
    /// A record made from a stored row (column values in column order); a value that does not
    /// decode leaves what could be read of it.
    R make(qint64 storeId, const QVariantList &row) const
    {
        R record{};
        decode(storeId, row, record);
        return record;
    }
    /// Reads a stored row into `record`; false when any value of it (or of a record in one of
    /// its lists) does not decode whole, `record` then holding what could be read.
    bool decode(qint64 storeId, const QVariantList &row, R &record) const
    {
        record = R{};
        record.storeId = storeId;
        bool whole = true;
        for (size_t i = 0; i < m_set.size() && qsizetype(i) < row.size(); ++i)
            whole = m_set[i](record, row[qsizetype(i)]) && whole;
        return whole;
    }
    /// The record as a JSON object (column name to value); whole numbers as text, to stay exact.
    QJsonObject toJson(const R &record) const
    {
        QJsonObject object;
        const QVariantList row = values(record);
        for (size_t i = 0; i < m_info.columns.size(); ++i) {
            const QVariant &v = row[qsizetype(i)];
            object.insert(m_info.columns[i].name,
                          v.metaType().id() == QMetaType::LongLong ? QJsonValue(v.toString())
                                                                  : QJsonValue::fromVariant(v));
        }
        return object;
    }
    /// A record read from `toJson`'s form; missing names keep their defaults.
    R fromJson(const QJsonObject &object) const
    {
        R record{};
        decodeJson(object, record);
        return record;
    }
    /// `fromJson` into `record`; false when a value present does not decode whole.
    bool decodeJson(const QJsonObject &object, R &record) const
    {
        bool whole = true;
        for (size_t i = 0; i < m_info.columns.size(); ++i) {
            const QJsonValue v = object.value(m_info.columns[i].name);
            if (!v.isUndefined())
                whole = m_set[i](record, v.toVariant()) && whole;
        }
        return whole;
    }

private:
    template <class T>
    void add(const QString &name, T R::*member, bool isKey, bool isIndexed)
    {
        m_info.columns.push_back({name, ValueTraits<T>::sqlType(), isKey, isIndexed});
        m_get.push_back([member](const R &r) { return ValueTraits<T>::toVariant(r.*member); });
        m_set.push_back([member](R &r, const QVariant &v) {
            r.*member = ValueTraits<T>::fromVariant(v);
            return ValueTraits<T>::decodes(v);
        });
    }

    TableInfo m_info;
    std::vector<std::function<QVariant(const R &)>> m_get;
    std::vector<std::function<bool(R &, const QVariant &)>> m_set;
};

} // namespace lumo::db
