#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

namespace lumo::push {

/// The desktop side of the hosted push messaging: registers this installation with the push
/// address and long-polls it for messages.
///
/// Address: LUMO_PUSH_URL when set, else "pushURL" of the services configuration, else the
/// origin of its "remoteConfigURL" followed by "push/" (the local content service serves both).
/// The registration token arrives once per start(); each message's payload arrives in order, at
/// most once, on the main thread. A failed poll is retried after a pause; stop() ends it all.
class PushReceiver : public QObject {
    Q_OBJECT

public:
    using TokenHandler = std::function<void(std::optional<QString> token)>;
    using MessageHandler = std::function<void(const QJsonObject &payload)>;

    explicit PushReceiver(QObject *parent = nullptr);
    ~PushReceiver() override;

    /// The push address in force for a services configuration (see the class comment).
    static QUrl pushAddress(const QJsonObject &servicesOptions);

    /// The folder that "register" and "poll" live in; a missing final "/" is added.
    void setAddress(const QUrl &address);
    QUrl address() const { return m_address; }

    /// Registers and starts polling. `onToken` gets the new token, or nothing when registration
    /// failed (the service is then asked again after a pause, without reporting it again).
    void start(TokenHandler onToken, MessageHandler onMessage);
    void stop();
    bool isRunning() const { return m_running; }

    QString token() const { return m_token; }
    /// The highest message number seen.
    qint64 lastMessageId() const { return m_since; }

    /// Seconds a poll waits at the service for the first message; under the transfer's idle
    /// limit, so a quiet poll ends as an empty answer rather than a time-out.
    static constexpr int kPollSeconds = 15;
    /// Pause before a failed registration or poll is tried again.
    static constexpr double kRetryDelay = 5.0;

private:
    void registerToken();
    void poll();
    void retry(std::function<void()> step);

    QUrl m_address;
    TokenHandler m_onToken;
    MessageHandler m_onMessage;
    QString m_token;
    qint64 m_since = 0;
    bool m_running = false;
    bool m_tokenReported = false;
    quint64 m_generation = 0;
};

} // namespace lumo::push
