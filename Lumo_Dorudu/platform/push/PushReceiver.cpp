/*
 * Registers this installation with a push service over HTTP, then long-polls it and hands each new
 * message payload to a callback before starting the next poll. start() resets the callbacks and
 * report flag, registerToken() obtains a token and a starting message number, and poll() reissues
 * itself after every answer. retry() reschedules a failed step after kRetryDelay. Each
 * asynchronous reply captures a QPointer and the generation current when it was sent. It does
 * nothing once stop(), a new start() or destruction has moved on. m_since holds the highest
 * message number seen and becomes the "since" query of every poll.
 */
#include "platform/push/PushReceiver.h"

#include "platform/net/Http.h"
#include "platform/queue/MainQueue.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtCore/QUrlQuery>

#include <algorithm>

namespace lumo::push {

PushReceiver::PushReceiver(QObject *parent) : QObject(parent) {}

PushReceiver::~PushReceiver() { stop(); }

namespace {

// "register" and "poll" resolve against the address, so it has to name a folder: without the
// final "/" they would replace its last segment.
QUrl asFolder(QUrl address)
{
    if (!address.path().endsWith(QLatin1Char('/')))
        address.setPath(address.path() + QLatin1Char('/'));
    return address;
}

} // namespace

QUrl PushReceiver::pushAddress(const QJsonObject &servicesOptions)
{
    const QByteArray overridden = qgetenv("LUMO_PUSH_URL");
    if (!overridden.isEmpty())
        return asFolder(QUrl(QString::fromUtf8(overridden)));
    const QString named = servicesOptions.value(QStringLiteral("pushURL")).toString();
    if (!named.isEmpty())
        return asFolder(QUrl(named));
    const QUrl config(servicesOptions.value(QStringLiteral("remoteConfigURL")).toString());
    // A relative or malformed address has no host to build on, and the empty result makes
    // registerToken() report no token.
    if (!config.isValid() || config.host().isEmpty())
        return {};
    QUrl origin;
    origin.setScheme(config.scheme());
    origin.setHost(config.host());
    origin.setPort(config.port());
    origin.setPath(QStringLiteral("/push/"));
    return origin;
}

// An empty address is kept empty rather than given a "/" path, so it stays invalid and
// registerToken() reports no token instead of sending a request.
void PushReceiver::setAddress(const QUrl &address) { m_address = address.isEmpty() ? address : asFolder(address); }

void PushReceiver::start(TokenHandler onToken, MessageHandler onMessage)
{
    // stop() runs first so replies and retries from a previous start() are discarded before the
    // new handlers are installed.
    stop();
    m_onToken = std::move(onToken);
    m_onMessage = std::move(onMessage);
    m_running = true;
    // Cleared so a failure is reported at most once per start(); a later successful registration
    // still reports its token.
    m_tokenReported = false;
    registerToken();
}

void PushReceiver::stop()
{
    m_running = false;
    // Replies still under way belong to an earlier generation and are dropped.
    ++m_generation;
}

void PushReceiver::retry(std::function<void()> step)
{
    // The task checks this captured generation, so a retry scheduled before stop() or a restart
    // never runs its step; passing this as context also drops it if the receiver is destroyed.
    const quint64 generation = m_generation;
    QPointer<PushReceiver> self(this);
    runOnMainQueueAfter(kRetryDelay, [self, generation, step = std::move(step)] {
        if (self && self->m_running && self->m_generation == generation)
            step();
    }, this);
}

void PushReceiver::registerToken()
{
    // With no usable address nothing is sent or retried: the failure is reported once and the
    // receiver stays running but idle.
    if (!m_address.isValid()) {
        if (!m_tokenReported && m_onToken) {
            m_tokenReported = true;
            m_onToken(std::nullopt);
        }
        return;
    }
    const quint64 generation = m_generation;
    QPointer<PushReceiver> self(this);
    net::send(QNetworkRequest(m_address.resolved(QUrl(QStringLiteral("register")))), "POST", {},
              [self, generation](const net::HttpOutcome &outcome) {
                  if (!self || !self->m_running || self->m_generation != generation)
                      return;
                  // Only a 200 answer with a non-empty "token" string counts; any other status,
                  // error or body is a failed registration.
                  const QString token = outcome.status == 200
                      ? QJsonDocument::fromJson(outcome.body).object().value(QStringLiteral("token")).toString()
                      : QString();
                  if (token.isEmpty()) {
                      if (!self->m_tokenReported && self->m_onToken) {
                          self->m_tokenReported = true;
                          self->m_onToken(std::nullopt);
                      }
                      // Registration is asked again after kRetryDelay until it succeeds or the
                      // receiver stops.
                      self->retry([self] { self->registerToken(); });
                      return;
                  }
                  self->m_token = token;
                  // Messages sent before this registration are not this device's to show.
                  const QJsonObject reply = QJsonDocument::fromJson(outcome.body).object();
                  // max keeps a restart from moving back. With m_since 12 and a reply "since" of
                  // 5, polling still starts after 12; a missing "since" reads as 0.
                  self->m_since = std::max(self->m_since, reply.value(QStringLiteral("since")).toInteger());
                  self->m_tokenReported = true;
                  if (self->m_onToken)
                      self->m_onToken(token);
                  // The token callback may call stop() or destroy the receiver, so the guard is
                  // checked again before polling.
                  if (self && self->m_running && self->m_generation == generation)
                      self->poll();
              });
}

void PushReceiver::poll()
{
    QUrl url = m_address.resolved(QUrl(QStringLiteral("poll")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("token"), m_token);
    query.addQueryItem(QStringLiteral("since"), QString::number(m_since));
    query.addQueryItem(QStringLiteral("timeout"), QString::number(kPollSeconds));
    url.setQuery(query);
    const quint64 generation = m_generation;
    QPointer<PushReceiver> self(this);
    net::send(QNetworkRequest(url), "GET", {}, [self, generation](const net::HttpOutcome &outcome) {
        if (!self || !self->m_running || self->m_generation != generation)
            return;
        const QJsonDocument doc = QJsonDocument::fromJson(outcome.body);
        // A transport error, non-200 status or non-array body waits kRetryDelay, then polls again
        // with the same since value.
        if (outcome.transportError || outcome.status != 200 || !doc.isArray()) {
            self->retry([self] { self->poll(); });
            return;
        }
        for (const QJsonValue &entry : doc.array()) {
            const QJsonObject message = entry.toObject();
            // A missing "id" reads as 0 and is always skipped, since m_since starts at 0 and only
            // grows.
            const qint64 id = message.value(QStringLiteral("id")).toInteger();
            // Numbers only grow; anything at or below the last one was handed over already.
            if (id <= self->m_since)
                continue;
            // Advanced before the handler runs, so with m_since 12 one array holding ids 13, 13,
            // 14 yields two payloads.
            self->m_since = id;
            if (self->m_onMessage)
                self->m_onMessage(message.value(QStringLiteral("payload")).toObject());
            // The message handler may stop or destroy the receiver; the rest of the batch is then
            // dropped.
            if (!self || !self->m_running || self->m_generation != generation)
                return;
        }
        // An answered poll, empty or not, starts the next one at once; only failures pause.
        self->poll();
    });
}

} // namespace lumo::push
