#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

namespace lumo {

/// The hosted remote configuration: a small JSON object of texts fetched from
/// the address named in the services configuration file.
///
/// Address: LUMO_REMOTE_CONFIG_URL when set, else "remoteConfigURL" of the
/// services file (resource ":/config/services.json"), else the local sandbox.
/// Fetched values only take effect after activate(), as with the hosted service.
class RemoteConfig {
public:
    static RemoteConfig &shared();

    /// Where the configuration is fetched from.
    static QUrl configUrl();

    /// Fetches unless a fetch younger than `expirationSeconds` succeeded; calls
    /// `completion` once on the main thread with an error text on failure. A
    /// configuration without non-empty text under each of `requiredTexts` is a failed
    /// fetch: nothing of it is kept, and the next fetch asks again.
    void fetch(double expirationSeconds, const QStringList &requiredTexts,
               std::function<void(std::optional<QString> error)> completion);
    void fetch(double expirationSeconds, std::function<void(std::optional<QString> error)> completion)
    {
        fetch(expirationSeconds, {}, std::move(completion));
    }
    /// Makes the last fetched values the active ones.
    void activate();
    /// An active value as text; empty when missing or not text.
    QString stringValue(const QString &key) const;

    /// Forgets fetched and active values (tests).
    void reset();

private:
    RemoteConfig() = default;

    mutable QMutex m_mutex;
    QHash<QString, QString> m_fetched;
    QHash<QString, QString> m_active;
    QDateTime m_lastFetch;
};

/// Address used when neither the environment nor the services file names one.
inline constexpr const char *kDefaultRemoteConfigUrl = "http://127.0.0.1:8765/remote-config";

} // namespace lumo
