/*
 * Reads the service's timestamp text, falling back to `now` for absent text or text the fixed
 * format rejects.
 */
#include "core/json/ServerDate.h"

namespace lumo {

QDateTime serverDate(const std::optional<QString> &text, const QDateTime &now)
{
    if (!text)
        return now;
    const QDateTime parsed = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return parsed.isValid() ? parsed : now;
}

} // namespace lumo
