/*
 * Maps the three interface languages to and from their raw names and two-letter codes, and holds
 * the process-wide language holder as a function-local static.
 */
#include "LanguageManager.h"

namespace lumo {

QString rawValue(LanguageType type)
{
    switch (type) {
    case LanguageType::english:
        return QStringLiteral("English");
    case LanguageType::arabic:
        return QStringLiteral("Arabic");
    case LanguageType::kurdish:
        return QStringLiteral("Kurdish");
    }
    // Reached only for a value outside the three enumerators, and gives empty text.
    return {};
}

std::optional<LanguageType> languageTypeFromRawValue(const QString &raw)
{
    // Compares with plain equality, so "english" in lower case matches nothing.
    for (LanguageType type : {LanguageType::english, LanguageType::arabic, LanguageType::kurdish}) {
        if (rawValue(type) == raw)
            return type;
    }
    return std::nullopt;
}

LanguageType languageTypeForCode(const QString &code)
{
    if (code == QLatin1String("en"))
        return LanguageType::english;
    if (code == QLatin1String("ar"))
        return LanguageType::arabic;
    // Any other code falls here, empty text included; for example "fr" gives Kurdish.
    return LanguageType::kurdish;
}

QString languageCode(LanguageType type)
{
    switch (type) {
    case LanguageType::english:
        return QStringLiteral("en");
    case LanguageType::arabic:
        return QStringLiteral("ar");
    case LanguageType::kurdish:
        return QStringLiteral("ku");
    }
    return {};
}

LanguageManager &LanguageManager::shared()
{
    static LanguageManager manager;
    return manager;
}

} // namespace lumo
