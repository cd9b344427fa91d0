#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace lumo::cast {

/// Which receiver application the sender looks for on the local network.
struct DiscoveryCriteria {
    /// Eight upper-case hexadecimal characters.
    QString applicationID;
};

/// Options the shared context is made with.
struct CastOptions {
    DiscoveryCriteria discoveryCriteria;
};

/// Receives the sender's log messages that pass the logger's filter.
class LoggerDelegate {
public:
    virtual ~LoggerDelegate() = default;
    virtual void logMessage(const QString &message, int level, const QString &function,
                            const QString &location) = 0;
};

/// Drops messages below a level.
struct LoggerFilter {
    int minimumLevel = 0;
};

/// The sender's logger: messages of at least the filter's level go to the delegate, the others
/// are dropped. The delegate is not owned and must outlive its registration.
class Logger {
public:
    static Logger &sharedInstance();

    LoggerDelegate *delegate() const { return m_delegate; }
    void setDelegate(LoggerDelegate *delegate) { m_delegate = delegate; }
    const std::optional<LoggerFilter> &filter() const { return m_filter; }
    void setFilter(LoggerFilter filter) { m_filter = filter; }

    /// Hands a message of the sender to the delegate when the filter lets it through.
    void log(const QString &message, int level, const QString &function = {}, const QString &location = {});

    /// No delegate, no filter.
    void reset();

private:
    Logger() = default;
    LoggerDelegate *m_delegate = nullptr;
    std::optional<LoggerFilter> m_filter;
};

class SessionManager;
class CastDiscovery;

/// The cast sender's shared context, made once with its options: the receiver application it
/// launches, its session manager and its discovery of receivers.
class CastContext {
public:
    /// Makes the shared context; a second call keeps the first context, as the sender allows
    /// only one per process.
    static void setSharedInstanceWithOptions(const CastOptions &options);
    /// The shared context, or nullptr before it is made.
    static CastContext *sharedInstance();

    ~CastContext();

    const CastOptions &options() const { return m_options; }
    /// The one session manager, made on first use.
    SessionManager *sessionManager();
    /// The one discovery of receivers, made on first use.
    CastDiscovery *discoveryManager();

    /// Whether `id` has the receiver identifier's form: eight upper-case hexadecimal characters.
    static bool isValidReceiverAppID(const QString &id);

    /// Forgets the shared context.
    static void reset();

private:
    explicit CastContext(CastOptions options);
    CastOptions m_options;
    std::unique_ptr<SessionManager> m_sessionManager;
    std::unique_ptr<CastDiscovery> m_discovery;
};

/// The public default media receiver: it plays any address given in a load, with text tracks.
inline constexpr const char *kReceiverAppID = "CC1AD845";

/// Environment variable that names another receiver application (eight upper-case hex characters).
inline constexpr const char *kReceiverAppIDVariable = "LUMO_CAST_RECEIVER_APP_ID";

/// The receiver application to launch: the environment's, when it has the right form, else
/// kReceiverAppID.
QString configuredReceiverAppID();

} // namespace lumo::cast
