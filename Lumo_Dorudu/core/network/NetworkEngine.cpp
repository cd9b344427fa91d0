#include "NetworkEngine.h"

#include "core/user/ApiAddress.h"
#include "core/user/UserManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/l10n/Localization.h"
#include "platform/net/Http.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

namespace lumo {
namespace {

void addHeader(QNetworkRequest &request, const QByteArray &name, const QByteArray &value)
{
    if (request.hasRawHeader(name))
        request.setRawHeader(name, request.rawHeader(name) + ',' + value);
    else
        request.setRawHeader(name, value);
}

QString encodeQueryComponent(const QString &text)
{
    // Nothing but unreserved characters stays as is, so "+", "&" and "=" survive the trip.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QUrl NetworkEngine::fullAddress(const QString &base, const Endpoint &endpoint)
{
    // The stored address in its encoded form: a host name in any script becomes its ASCII form.
    QString text = QString::fromLatin1(QUrl(base).toEncoded());
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    text += QString::fromLatin1(endpoint.encodedPath());
    QStringList pairs;
    for (const QueryItem &item : endpoint.parameters())
        pairs.append(encodeQueryComponent(item.name) + QLatin1Char('=') + encodeQueryComponent(item.value));
    text += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    return QUrl::fromEncoded(text.toLatin1(), QUrl::StrictMode);
}

void NetworkEngine::addHeaders(QNetworkRequest &request)
{
    const UserManager &user = UserManager::shared();
    const DeviceInfo &device = DeviceInfo::current();
    request.setRawHeader("Accept", "Application/json");
    request.setRawHeader("Content-Type", "Application/json");
    const QByteArray pair = (user.basicAuthUser() + QLatin1Char(':') + user.basicAuthPassword()).toUtf8();
    addHeader(request, "Authorization", "Basic " + pair.toBase64());
    const QString token = user.auth();
    if (!token.isEmpty())
        addHeader(request, "AuthKey", token.toUtf8());
    addHeader(request, "Accept-Language", Localization::shared().currentLanguageCode().toUtf8());
    const std::optional<QString> version = device.appVersion();
    const std::optional<QUuid> vendor = device.identifierForVendor();
    if (version && vendor) {
        addHeader(request, "kesh-ver", version->toUtf8());
        addHeader(request, "kesh-udid", DeviceInfo::uuidText(*vendor).toLatin1());
        addHeader(request, "kesh-type", device.systemVersion().toUtf8());
    }
    addHeader(request, "kesh-os", device.userInterfaceIdiom() == InterfaceIdiom::pad ? "iPad" : "iPhone");
    addHeader(request, "User-Agent", "JUGR-HQD-SQJU-ISRKV");
}

QString NetworkEngine::errorMessage(const std::optional<QByteArray> &body)
{
    const QString fallback = QStringLiteral("Something wen't wrong");
    if (!body)
        return fallback;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(*body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return fallback;
    const QJsonValue message = doc.object().value(QStringLiteral("message"));
    return message.isString() ? message.toString() : QString();
}

void NetworkEngine::send(const Endpoint &endpoint, RawCompletion completion)
{
    const QString host = UserManager::shared().host();
    if (!ApiAddress::isUsable(host)) {
        // Without an address there is nothing to send; say so rather than leave the caller waiting.
        console::print(QStringLiteral("Request not sent: no valid API address is stored"));
        runOnMainQueue([completion = std::move(completion)] { completion(NetworkError::unknownError, {}); });
        return;
    }
    const QByteArray method = endpoint.method().toLatin1();
    QNetworkRequest request(fullAddress(host, endpoint));
    addHeaders(request);
    const QString described = console::describeRequest(method, request);
    net::send(request, method, QByteArray(), [described, completion = std::move(completion)](const net::HttpOutcome &outcome) {
        requestCompletion(outcome, described, completion);
    });
}

void NetworkEngine::requestCompletion(const net::HttpOutcome &outcome, const QString &describedRequest,
                                      const RawCompletion &completion)
{
    console::print(describedRequest);
    if (outcome.status && *outcome.status > 299) {
        if (!outcome.body.isEmpty())
            console::print(console::describeBody(outcome.body));
        completion(handleFailureStatus(outcome.body.isEmpty() ? std::nullopt : std::optional(outcome.body)), {});
        return;
    }
    if (outcome.transportError) {
        completion(NetworkError::unknownError, {});
        return;
    }
    console::print(console::describeBody(outcome.body));
    completion(std::nullopt, outcome.body);
}

NetworkError NetworkEngine::handleFailureStatus(const std::optional<QByteArray> &body)
{
    return networkErrorFromRawValue(errorMessage(body)).value_or(NetworkError::faieldDecode);
}

} // namespace lumo
