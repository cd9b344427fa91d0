/*
 * Fetches a JSON object of remote settings over HTTP into a pending table, which activate() copies
 * to the active table. One mutex guards both tables and the last fetch time. fetch() skips the
 * network while the last success is younger than the expiry. It rejects answers that are not a 2xx
 * JSON object carrying every required text, and keeps only string-valued members. stringValue()
 * reads only the active table, so fetched values stay invisible until activated.
 */
#include "RemoteConfig.h"

#include "platform/net/Http.h"
#include "platform/queue/MainQueue.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace lumo {

RemoteConfig &RemoteConfig::shared()
{
    static RemoteConfig config;
    return config;
}

QUrl RemoteConfig::configUrl()
{
    // The environment comes first, then "remoteConfigURL" from the services resource, then
    // kDefaultRemoteConfigUrl. An unreadable file or a missing or empty entry falls through to the
    // next.
    const QByteArray overridden = qgetenv("LUMO_REMOTE_CONFIG_URL");
    if (!overridden.isEmpty())
        return QUrl(QString::fromUtf8(overridden));
    QFile file(QStringLiteral(":/config/services.json"));
    if (file.open(QIODevice::ReadOnly)) {
        const QString named = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("remoteConfigURL")).toString();
        if (!named.isEmpty())
            return QUrl(named);
    }
    return QUrl(QString::fromLatin1(kDefaultRemoteConfigUrl));
}

namespace {

/// Why `object` does not hold non-empty text under each of `keys`; nothing when it does.
std::optional<QString> missingText(const QJsonObject &object, const QStringList &keys)
{
    // Stops at the first failing key, so only one reason is reported; an empty list always passes.
    for (const QString &key : keys) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return QStringLiteral("remote configuration has no \"%1\"").arg(key);
        if (!value.isString())
            return QStringLiteral("remote configuration's \"%1\" is not text").arg(key);
        if (value.toString().isEmpty())
            return QStringLiteral("remote configuration's \"%1\" is empty").arg(key);
    }
    return std::nullopt;
}

} // namespace

void RemoteConfig::fetch(double expirationSeconds, const QStringList &requiredTexts,
                         std::function<void(std::optional<QString>)> completion)
{
    {
        QMutexLocker lock(&m_mutex);
        // A cache hit: with expirationSeconds 60 and a success 30 s ago, 30000 ms < 60000 ms, so
        // completion gets no error and nothing is fetched.
        if (m_lastFetch.isValid() && m_lastFetch.msecsTo(QDateTime::currentDateTimeUtc()) < expirationSeconds * 1000) {
            // Unlocked before queueing so the mutex is not held while posting the completion.
            lock.unlock();
            runOnMainQueue([completion] { completion(std::nullopt); });
            return;
        }
    }
    const QUrl url = configUrl();
    // A relative or empty address has no scheme; this is reported through the main queue so
    // completion still runs after fetch() returns.
    if (!url.isValid() || url.scheme().isEmpty()) {
        runOnMainQueue([completion] { completion(QStringLiteral("no remote configuration address")); });
        return;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    net::send(request, "GET", {}, [this, requiredTexts, completion](const net::HttpOutcome &outcome) {
        if (outcome.transportError) {
            completion(outcome.errorText);
            return;
        }
        // A missing status is reported as 0. Any status up to 299 passes here, though a 204 with
        // an empty body then fails as not an object.
        if (!outcome.status || *outcome.status > 299) {
            completion(QStringLiteral("remote configuration answered %1").arg(outcome.status.value_or(0)));
            return;
        }
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(outcome.body, &parseError);
        if (!doc.isObject()) {
            completion(QStringLiteral("remote configuration is not a JSON object"));
            return;
        }
        const QJsonObject object = doc.object();
        // A failed requirement leaves m_fetched and m_lastFetch untouched, so earlier values stay
        // and the next fetch asks again.
        if (const auto missing = missingText(object, requiredTexts)) {
            completion(*missing);
            return;
        }
        // Numbers, booleans and nested members are dropped, so stringValue() treats them as
        // missing.
        QHash<QString, QString> values;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.value().isString())
                values.insert(it.key(), it.value().toString());
        }
        {
            QMutexLocker lock(&m_mutex);
            // The whole fetched table is replaced, so keys absent from this answer disappear at
            // the next activate().
            m_fetched = std::move(values);
            m_lastFetch = QDateTime::currentDateTimeUtc();
        }
        completion(std::nullopt);
    });
}

void RemoteConfig::activate()
{
    QMutexLocker lock(&m_mutex);
    // The table is copied, so a later fetch changes nothing active until activate() is called
    // again.
    m_active = m_fetched;
}

QString RemoteConfig::stringValue(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_active.value(key);
}

void RemoteConfig::reset()
{
    QMutexLocker lock(&m_mutex);
    m_fetched.clear();
    m_active.clear();
    // A null QDateTime is invalid, so the next fetch ignores the expiry and goes to the network.
    m_lastFetch = QDateTime();
}

} // namespace lumo
