#pragma once

// Strict decoding of server replies into plain value records.
//
// Rules shared by every record:
//  - a missing key or a null gives an absent field (std::nullopt);
//  - a present value of the wrong JSON type fails the whole reply;
//  - integers must be whole numbers inside the target type's range;
//  - a null inside an array fails, unless the element type is itself optional;
//  - keys read with `required` must be present and not null.
//
// A record is a struct with `static T decode(json::Reader &r)` that reads its
// fields in declaration order, either as one aggregate or field by field with
// `r.read(out.field, "key")` (optional fields stay optional, others are required), for example
//
//     struct Slider {
//         std::optional<int> id;
//         std::optional<QString> title;
//         static Slider decode(json::Reader &r) { return {r.optional<int>("id"), r.optional<QString>("title")}; }
//     };

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <concepts>
#include <limits>
#include <type_traits>
#include <optional>
#include <vector>

namespace lumo::json {

/// Why a reply did not decode: where (a path like "data[3].title") and what.
struct DecodeError {
    QString path;
    QString reason;
    QString toString() const { return path.isEmpty() ? reason : path + QStringLiteral(": ") + reason; }
};

/// Position inside the reply, kept as a chain on the stack and turned into text only on failure.
struct Path {
    const Path *parent = nullptr;
    const char *key = nullptr;
    qsizetype index = -1;
    QString toString() const;
};

/// Holds the first failure of one decoding run.
class Context {
public:
    bool failed() const { return m_error.has_value(); }
    void fail(const Path &path, const QString &reason);
    const std::optional<DecodeError> &error() const { return m_error; }

private:
    std::optional<DecodeError> m_error;
};

template <class T>
struct Decoder;

class Reader;

template <class T>
concept Record = requires(Reader &r) {
    { T::decode(r) } -> std::convertible_to<T>;
};

/// Reads the fields of one JSON object.
class Reader {
public:
    Reader(const QJsonObject &object, Context &context, const Path &path)
        : m_object(object), m_context(context), m_path(path) {}

    /// Absent or null gives nullopt; a wrong type fails the reply.
    template <class T>
    std::optional<T> optional(const char *key)
    {
        const QJsonValue value = m_object.value(QLatin1StringView(key));
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        const Path path{&m_path, key};
        return Decoder<T>::decode(value, m_context, path);
    }

    /// Must be present and not null; on failure returns T{} and the reply fails.
    template <class T>
    T required(const char *key)
    {
        const QJsonValue value = m_object.value(QLatin1StringView(key));
        const Path path{&m_path, key};
        if (value.isUndefined() || value.isNull()) {
            m_context.fail(path, QStringLiteral("required key is missing"));
            return T{};
        }
        return Decoder<T>::decode(value, m_context, path).value_or(T{});
    }

    /// An array field where absent or null reads as empty.
    template <class T>
    std::vector<T> list(const char *key)
    {
        return optional<std::vector<T>>(key).value_or(std::vector<T>{});
    }

    /// Fills an optional field from `key`; the field's own type says what to expect, so a
    /// record's decode is one line per field and key and type cannot drift apart.
    template <class T>
    void read(std::optional<T> &field, const char *key)
    {
        field = optional<T>(key);
    }

    /// Fills a required field from `key` (missing or null fails the reply).
    template <class T>
    void read(T &field, const char *key)
    {
        field = required<T>(key);
    }

    bool has(const char *key) const { return m_object.contains(QLatin1StringView(key)); }
    const QJsonObject &object() const { return m_object; }
    Context &context() { return m_context; }
    const Path &path() const { return m_path; }
    /// Fails the reply at this object's `key` with a reason of the record's own.
    void fail(const char *key, const QString &reason)
    {
        const Path path{&m_path, key};
        m_context.fail(path, reason);
    }

private:
    const QJsonObject &m_object;
    Context &m_context;
    const Path &m_path;
};

namespace detail {
std::optional<qint64> wholeNumber(const QJsonValue &value, qint64 min, qint64 max, Context &c, const Path &p);
}

template <>
struct Decoder<QString> {
    static std::optional<QString> decode(const QJsonValue &v, Context &c, const Path &p)
    {
        if (!v.isString()) {
            c.fail(p, QStringLiteral("expected a string"));
            return std::nullopt;
        }
        return v.toString();
    }
};

template <>
struct Decoder<bool> {
    static std::optional<bool> decode(const QJsonValue &v, Context &c, const Path &p)
    {
        if (!v.isBool()) {
            c.fail(p, QStringLiteral("expected a boolean"));
            return std::nullopt;
        }
        return v.toBool();
    }
};

template <>
struct Decoder<double> {
    static std::optional<double> decode(const QJsonValue &v, Context &c, const Path &p)
    {
        if (!v.isDouble()) {
            c.fail(p, QStringLiteral("expected a number"));
            return std::nullopt;
        }
        return v.toDouble();
    }
};

template <std::integral T>
    requires(!std::same_as<T, bool>)
struct Decoder<T> {
    static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(qint64), "unsigned 64-bit fields are not supported");
    static std::optional<T> decode(const QJsonValue &v, Context &c, const Path &p)
    {
        const auto n = detail::wholeNumber(v, qint64(std::numeric_limits<T>::min()),
                                           qint64(std::numeric_limits<T>::max()), c, p);
        return n ? std::optional<T>(T(*n)) : std::nullopt;
    }
};

template <class T>
struct Decoder<std::optional<T>> {
    // Only reached for array elements: a null there is an absent element, not a failure.
    static std::optional<std::optional<T>> decode(const QJsonValue &v, Context &c, const Path &p)
    {
        if (v.isNull())
            return std::optional<T>{};
        auto inner = Decoder<T>::decode(v, c, p);
        if (!inner)
            return std::nullopt;
        return std::optional<T>(std::move(*inner));
    }
};

template <class T>
struct Decoder<std::vector<T>> {
    static std::optional<std::vector<T>> decode(const QJsonValue &v, Context &c, const Path &p)
    {
        if (!v.isArray()) {
            c.fail(p, QStringLiteral("expected an array"));
            return std::nullopt;
        }
        const QJsonArray array = v.toArray();
        std::vector<T> out;
        out.reserve(std::size_t(array.size()));
        for (qsizetype i = 0; i < array.size(); ++i) {
            const Path element{&p, nullptr, i};
            const QJsonValue item = array.at(i);
            if (item.isNull() && !IsOptional<T>::value) {
                c.fail(element, QStringLiteral("null inside an array"));
                return std::nullopt;
            }
            auto decoded = Decoder<T>::decode(item, c, element);
            if (!decoded)
                return std::nullopt;
            out.push_back(std::move(*decoded));
        }
        return out;
    }

private:
    template <class U>
    struct IsOptional : std::false_type {};
    template <class U>
    struct IsOptional<std::optional<U>> : std::true_type {};
};

template <Record T>
struct Decoder<T> {
    static std::optional<T> decode(const QJsonValue &v, Context &c, const Path &p)
    {
        if (!v.isObject()) {
            c.fail(p, QStringLiteral("expected an object"));
            return std::nullopt;
        }
        const QJsonObject object = v.toObject();
        Reader reader(object, c, p);
        T value = T::decode(reader);
        if (c.failed())
            return std::nullopt;
        return value;
    }
};

/// Decodes an already parsed value as T.
template <class T>
std::optional<T> decodeValue(const QJsonValue &value, DecodeError *error = nullptr)
{
    Context context;
    const Path root;
    std::optional<T> out;
    if (value.isNull() || value.isUndefined())
        context.fail(root, QStringLiteral("empty reply"));
    else
        out = Decoder<T>::decode(value, context, root);
    if (context.failed()) {
        if (error)
            *error = *context.error();
        return std::nullopt;
    }
    return out;
}

/// Parses `bytes` as JSON (object or array at the top) and decodes it as T.
QJsonValue parse(const QByteArray &bytes, DecodeError *error = nullptr);

template <class T>
std::optional<T> decode(const QByteArray &bytes, DecodeError *error = nullptr)
{
    DecodeError parseError;
    const QJsonValue value = parse(bytes, &parseError);
    if (value.isUndefined()) {
        if (error)
            *error = parseError;
        return std::nullopt;
    }
    return decodeValue<T>(value, error);
}

} // namespace lumo::json
