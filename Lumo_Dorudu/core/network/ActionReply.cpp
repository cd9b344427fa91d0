/*
 * Decides from a decoded reply's "code" text whether the service refused an action, and builds the
 * error the viewer reads, preferring the service's words to a localized case text.
 */
#include "ActionReply.h"

#include "platform/l10n/Localization.h"

namespace lumo {

QString ActionError::text() const
{
    if (!serviceMessage.isEmpty())
        return serviceMessage;
    // The case's raw text serves as the localization key.
    return Localization::shared().text(rawValue(error).toUtf8().constData());
}

bool isRefusalCode(const std::optional<QString> &code)
{
    return code.value_or(QString()).contains(QLatin1String("error"), Qt::CaseSensitive);
}

std::optional<ActionError> refusalOf(const std::optional<QString> &code, const std::optional<QString> &message)
{
    if (!isRefusalCode(code))
        return std::nullopt;
    // A refusal without words of its own reads as the general failure.
    const QString words = message.value_or(QString()).trimmed();
    return ActionError{NetworkError::unknownError, words};
}

} // namespace lumo
