/*
 * Turns a failure position into text, records the first failure of a decoding run, checks JSON
 * numbers for integer fields and parses reply bytes. Decoders pass a stack chain of Path nodes
 * down the reply and call Context::fail, so path text is built only when something fails.
 */
#include "JsonDecode.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QStringList>

#include <cmath>

namespace lumo::json {

QString Path::toString() const
{
    QStringList parts;
    // Walks from the innermost node to the root, prepending each step: keys "data" and "title"
    // around index 3 give ".data[3].title", and the leading dot is then cut; a node with neither
    // key nor index, like the root, adds nothing.
    for (const Path *p = this; p; p = p->parent) {
        if (p->key)
            parts.prepend(QLatin1Char('.') + QString::fromUtf8(p->key));
        else if (p->index >= 0)
            parts.prepend(QStringLiteral("[%1]").arg(p->index));
    }
    QString out = parts.join(QString());
    if (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out;
}

void Context::fail(const Path &path, const QString &reason)
{
    if (!m_error)
        m_error = DecodeError{path.toString(), reason};
}

namespace detail {

std::optional<qint64> wholeNumber(const QJsonValue &v, qint64 min, qint64 max, Context &c, const Path &p)
{
    if (!v.isDouble()) {
        c.fail(p, QStringLiteral("expected a whole number"));
        return std::nullopt;
    }
    // toInteger gives its fallback for fractions, infinities and values beyond 64 bits, so two
    // different fallbacks agree only on a real whole number. Converting the double ourselves
    // would wrap 2^63 to the lowest value instead of rejecting it.
    const qint64 n = v.toInteger(0);
    if (n != v.toInteger(1)) {
        const double d = v.toDouble();
        // E.g. 1e20 is whole but beyond 64 bits, so it is out of range, while 2.5 or infinity is
        // not a whole number.
        c.fail(p, std::isfinite(d) && std::trunc(d) == d ? QStringLiteral("number out of range")
                                                         : QStringLiteral("expected a whole number"));
        return std::nullopt;
    }
    if (n < min || n > max) {
        c.fail(p, QStringLiteral("number out of range"));
        return std::nullopt;
    }
    return n;
}

} // namespace detail

QJsonValue parse(const QByteArray &bytes, DecodeError *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // On any failure the result is Undefined, which decode<T> tests; bytes that are only
    // whitespace are reported as "empty reply".
    if (parseError.error != QJsonParseError::NoError || document.isNull()) {
        if (error)
            *error = DecodeError{QString(), bytes.trimmed().isEmpty() ? QStringLiteral("empty reply")
                                                                      : parseError.errorString()};
        return QJsonValue(QJsonValue::Undefined);
    }
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

} // namespace lumo::json
