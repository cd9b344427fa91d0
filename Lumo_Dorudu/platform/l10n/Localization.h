#pragma once

#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class QTranslator;

namespace lumo {

/// The localisation component: which language the interface speaks and the text
/// of a key in it. Keys are the English texts themselves.
///
/// Until the viewer chooses a language, the current code is the starting code:
/// the first of the shipped localisations matching the system's UI languages
/// (or the one recorded by a previous choice), "_" written as "-". A choice is
/// recorded in the defaults store so that later launches start from it.
class Localization {
public:
    static Localization &shared();

    /// The code in force ("en", "ar", "ku", or a starting code such as "en-GB").
    QString currentLanguageCode() const;
    /// Switches to `code` ("en", "ar" or "ku"), loads its texts and records the choice.
    /// False, with the language in force unchanged, when the choice cannot be recorded:
    /// the next launch would otherwise come back in the old one.
    bool setLanguageCode(const QString &code);
    /// The text of an English key in the current language (the key when untranslated).
    QString text(const char *englishKey) const;

    /// Localisations the application ships, the development one first.
    static QStringList shippedLocalizations();
    /// Picks the starting code: the first of `preferred` (in order) that a shipped
    /// localisation matches exactly or by its language part; else `development`.
    static QString startingCode(const QStringList &preferred, const QStringList &shipped,
                                const QString &development);

    /// Works the code in force out again, as at start: the recorded choice, then the system's
    /// UI languages, among the shipped localisations.
    void reset();

private:
    Localization();
    void loadTranslator(const QString &code);

    mutable QMutex m_mutex;
    QString m_code;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

/// Defaults key of the viewer's chosen language.
inline constexpr const char *kPreferredLanguageKey = "lumo.preferredLanguage";
/// Translation context of the application's texts.
inline constexpr const char *kTextContext = "Localizable";

} // namespace lumo
