#include "platform/ui/rtl/Translations.h"

#include "platform/ui/rtl/LayoutDirection.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTranslator>

#include <algorithm>

namespace lumo::ui {
namespace {

struct Installed {
    QPointer<QTranslator> translator;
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
    auto *translator = new QTranslator(QCoreApplication::instance());
    const bool wantsTable = languageCode != QLatin1String("en");
    // Codes are plain identifiers; anything else never reaches the resource lookup.
    const bool plainCode = !languageCode.isEmpty()
        && std::all_of(languageCode.begin(), languageCode.end(), [](QChar c) { return c.isLetter() || c == u'_'; });
    if (wantsTable && (!plainCode || !translator->load(QStringLiteral(":/i18n/lumo_%1.qm").arg(languageCode)))) {
        delete translator;
        return false;
    }
    if (state.translator) {
        QCoreApplication::removeTranslator(state.translator);
        delete state.translator;
    }
    if (wantsTable) {
        QCoreApplication::installTranslator(translator);
        state.translator = translator;
    } else {
        delete translator;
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
