#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

#include <optional>

namespace lumo {

/// The three interface languages; raw values "English", "Arabic", "Kurdish".
enum class LanguageType { english, arabic, kurdish };

QString rawValue(LanguageType type);
/// Exactly one of the three raw values (case-sensitive), else nothing.
std::optional<LanguageType> languageTypeFromRawValue(const QString &raw);
/// The launch rule: "en" English, "ar" Arabic, any other code Kurdish.
LanguageType languageTypeForCode(const QString &code);
/// The code the localisation component is set to for a language: "en", "ar", "ku".
QString languageCode(LanguageType type);

/// The two kinds of title list of the favourites and history pagers.
enum class MediaType { movies, series };

/// In-memory holder of the current interface language; English until the launch
/// sets it. Written on the main thread only.
class LanguageManager {
public:
    static LanguageManager &shared();

    LanguageType languageType = LanguageType::english;

private:
    LanguageManager() = default;
};

} // namespace lumo
