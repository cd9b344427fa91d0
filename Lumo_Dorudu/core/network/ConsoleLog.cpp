/*
 * Prints network log lines to stdout or to a test sink, and renders requests and JSON bodies with
 * secret values replaced by kMasked. One mutex guards both the sink and the printing, so lines
 * from different threads do not interleave and setSink cannot swap the function while it runs.
 * describeRequest masks query pairs and headers by their names, and describeBody masks object
 * values by key at any depth.
 */
#include "ConsoleLog.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtCore/QTextStream>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QNetworkRequest>

#include <cstdio>

namespace lumo::console {
namespace {

QMutex sinkMutex;
std::function<void(const QString &)> installedSink;

// Names whose values must never reach the console.
bool isSecretName(const QString &name)
{
    const QString lower = name.toLower();
    // Matching ignores case: "userPassword", "accessToken", "Authorization" and "AuthKey" are
    // secret, but "author" is not, since only "auth" itself or names starting "authori" match.
    return lower.contains(QLatin1String("password")) || lower.contains(QLatin1String("token"))
        || lower == QLatin1String("auth") || lower.startsWith(QLatin1String("authori"))
        || lower == QLatin1String("authkey") || lower.contains(QLatin1String("secret"));
}

QJsonValue maskJson(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = isSecretName(it.key()) ? QJsonValue(QString::fromLatin1(kMasked)) : maskJson(it.value());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array[i] = maskJson(array.at(i));
        return array;
    }
    return value;
}

} // namespace

void print(const QString &line)
{
    QMutexLocker lock(&sinkMutex);
    if (installedSink) {
        // The sink runs with the mutex held, so a sink that calls print or setSink on the same
        // thread would block on the non-recursive QMutex.
        installedSink(line);
        return;
    }
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void setSink(std::function<void(const QString &)> sink)
{
    QMutexLocker lock(&sinkMutex);
    installedSink = std::move(sink);
}

QString describeRequest(const QByteArray &method, const QNetworkRequest &request)
{
    const QUrl url = request.url();
    QString address = url.toString(QUrl::RemoveQuery | QUrl::FullyEncoded);
    if (url.hasQuery()) {
        QStringList pairs;
        for (const QString &pair : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            // Only the name is decoded, to test it; kept pairs and a masked pair's name stay
            // percent-encoded as they came, so "password=abc" becomes "password=<hidden>".
            const QString name = QUrl::fromPercentEncoding(pair.section(QLatin1Char('='), 0, 0).toUtf8());
            pairs.append(isSecretName(name) ? pair.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + QLatin1String(kMasked)
                                            : pair);
        }
        address += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    }
    QString text = QString::fromLatin1(method) + QLatin1Char(' ') + address;
    for (const QByteArray &name : request.rawHeaderList()) {
        const bool secret = isSecretName(QString::fromLatin1(name));
        text += QStringLiteral("\n  ") + QString::fromLatin1(name) + QStringLiteral(": ")
            + (secret ? QString::fromLatin1(kMasked) : QString::fromUtf8(request.rawHeader(name)));
    }
    return text;
}

QString describeBody(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error == QJsonParseError::NoError) {
        // A body that parses is re-serialized compactly, so its spacing and key order can differ
        // from what arrived; any other body is printed as received.
        const QJsonValue masked = maskJson(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
        return QString::fromUtf8(masked.isObject() ? QJsonDocument(masked.toObject()).toJson(QJsonDocument::Compact)
                                                   : QJsonDocument(masked.toArray()).toJson(QJsonDocument::Compact));
    }
    return QString::fromUtf8(body);
}

} // namespace lumo::console
