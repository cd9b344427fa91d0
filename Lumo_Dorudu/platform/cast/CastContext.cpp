#include "platform/cast/CastContext.h"

#include "platform/cast/CastDiscovery.h"
#include "platform/cast/SessionManager.h"

#include <QtCore/QProcessEnvironment>

#include <memory>

namespace lumo::cast {
namespace {
std::unique_ptr<CastContext> &sharedContext()
{
    static std::unique_ptr<CastContext> context;
    return context;
}
} // namespace

Logger &Logger::sharedInstance()
{
    static Logger logger;
    return logger;
}

void Logger::log(const QString &message, int level, const QString &function, const QString &location)
{
    if (!m_delegate || (m_filter && level < m_filter->minimumLevel))
        return;
    m_delegate->logMessage(message, level, function, location);
}

void Logger::reset()
{
    m_delegate = nullptr;
    m_filter.reset();
}

void CastContext::setSharedInstanceWithOptions(const CastOptions &options)
{
    auto &context = sharedContext();
    if (!context)
        context.reset(new CastContext(options));
}

CastContext *CastContext::sharedInstance() { return sharedContext().get(); }

CastContext::CastContext(CastOptions options) : m_options(std::move(options)) {}

CastContext::~CastContext() = default;

SessionManager *CastContext::sessionManager()
{
    if (!m_sessionManager)
        m_sessionManager = std::make_unique<SessionManager>(m_options.discoveryCriteria.applicationID);
    return m_sessionManager.get();
}

CastDiscovery *CastContext::discoveryManager()
{
    if (!m_discovery)
        m_discovery = std::make_unique<CastDiscovery>();
    return m_discovery.get();
}

QString configuredReceiverAppID()
{
    const QString configured = QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(kReceiverAppIDVariable));
    return CastContext::isValidReceiverAppID(configured) ? configured : QString::fromLatin1(kReceiverAppID);
}

bool CastContext::isValidReceiverAppID(const QString &id)
{
    if (id.size() != 8)
        return false;
    for (QChar c : id) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

void CastContext::reset() { sharedContext().reset(); }

} // namespace lumo::cast
