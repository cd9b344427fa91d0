#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace lumo::ui {

/// The translation context of the application's texts; keys are the English texts.
inline constexpr const char *kLocalizableContext = "Localizable";

/// Installs the translation table of `languageCode` ("ar", "ku"; "en" needs none) in place of the
/// one installed before. Returns false, leaving English, when the language has no table.
bool installTranslations(const QString &languageCode);

/// The language whose table is installed ("en" when none).
QString installedTranslationLanguage();

/// `englishText` in the installed language, or as given when it has no entry.
QString localizedText(const QString &englishText);

/// The Qt locale of an app language code: "ku" is Sorani (ckb_IQ, right to left), not Qt's Kurmanji "ku".
QLocale localeForLanguage(const QString &languageCode);

/// Puts the interface into `languageCode`: its translation table and its layout direction.
/// Widgets made afterwards pick the texts up; the direction applies at once. False when the
/// language has no table (the direction still follows the code).
bool applyInterfaceLanguage(const QString &languageCode);

} // namespace lumo::ui
