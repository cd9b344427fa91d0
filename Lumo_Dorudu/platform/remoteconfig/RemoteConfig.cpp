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

void RemoteConfig::fetch(double expirationSeconds, std::function<void(std::optional<QString>)> completion)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_lastFetch.isValid() && m_lastFetch.msecsTo(QDateTime::currentDateTimeUtc()) < expirationSeconds * 1000) {
            lock.unlock();
            runOnMainQueue([completion] { completion(std::nullopt); });
            return;
        }
    }
    const QUrl url = configUrl();
    if (!url.isValid() || url.scheme().isEmpty()) {
        runOnMainQueue([completion] { completion(QStringLiteral("no remote configuration address")); });
        return;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    net::send(request, "GET", {}, [this, completion](const net::HttpOutcome &outcome) {
        if (outcome.transportError) {
            completion(outcome.errorText);
            return;
        }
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
        QHash<QString, QString> values;
        const QJsonObject object = doc.object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.value().isString())
                values.insert(it.key(), it.value().toString());
        }
        {
            QMutexLocker lock(&m_mutex);
            m_fetched = std::move(values);
            m_lastFetch = QDateTime::currentDateTimeUtc();
        }
        completion(std::nullopt);
    });
}

void RemoteConfig::activate()
{
    QMutexLocker lock(&m_mutex);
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
    m_lastFetch = QDateTime();
}

} // namespace lumo
