#include "platform/ui/rtl/Translations.h"

#include "platform/ui/rtl/LayoutDirection.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QTranslator>

#include <algorithm>

namespace lumo::ui {
namespace {

struct Installed {
    QList<QPointer<QTranslator>> translators;
    QString language = QStringLiteral("en");
};

Installed &installed()
{
    static Installed state;
    return state;
}

} // namespace

bool installTranslations(const QString &languageCode)
{
    Installed &state = installed();
    const bool wantsTable = languageCode != QLatin1String("en");
    // Codes are plain identifiers; anything else never reaches the resource lookup.
    const bool plainCode = !languageCode.isEmpty()
        && std::all_of(languageCode.begin(), languageCode.end(), [](QChar c) { return c.isLetter() || c == u'_'; });
    // Each area of the application keeps its own table per language ("<area>_<code>.qm").
    QList<QTranslator *> loaded;
    if (wantsTable && plainCode) {
        const QStringList names = QDir(QStringLiteral(":/i18n"))
            .entryList({QStringLiteral("*_%1.qm").arg(languageCode)}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            auto *translator = new QTranslator(QCoreApplication::instance());
            if (translator->load(QStringLiteral(":/i18n/") + name))
                loaded.append(translator);
            else
                delete translator;
        }
    }
    if (wantsTable && loaded.isEmpty())
        return false;
    for (const QPointer<QTranslator> &old : std::as_const(state.translators)) {
        if (old) {
            QCoreApplication::removeTranslator(old);
            delete old.data();
        }
    }
    state.translators.clear();
    for (QTranslator *translator : std::as_const(loaded)) {
        QCoreApplication::installTranslator(translator);
        state.translators.append(translator);
    }
    state.language = wantsTable ? languageCode : QStringLiteral("en");
    return true;
}

QString installedTranslationLanguage()
{
    return installed().language;
}

QString localizedText(const QString &englishText)
{
    return QCoreApplication::translate(kLocalizableContext, englishText.toUtf8().constData());
}

bool applyInterfaceLanguage(const QString &languageCode)
{
    applyLanguageDirection(languageCode);
    return installTranslations(languageCode);
}

QLocale localeForLanguage(const QString &languageCode)
{
    if (languageCode == QLatin1String("ku"))
        return QLocale(QLocale::CentralKurdish, QLocale::Iraq);
    if (languageCode == QLatin1String("ar"))
        return QLocale(QLocale::Arabic);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace lumo::ui
