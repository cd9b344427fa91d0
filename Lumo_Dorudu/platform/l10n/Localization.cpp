#include "Localization.h"

#include "platform/store/DefaultsStore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

namespace lumo {
namespace {

QString normaliseCode(QString code)
{
    return code.replace(QLatin1Char('_'), QLatin1Char('-'));
}

} // namespace

Localization::Localization()
{
    reset();
}

Localization &Localization::shared()
{
    static Localization l10n;
    return l10n;
}

QStringList Localization::shippedLocalizations()
{
    return {QStringLiteral("en"), QStringLiteral("ar"), QStringLiteral("ku")};
}

QString Localization::startingCode(const QStringList &preferred, const QStringList &shipped,
                                   const QString &development)
{
    for (const QString &raw : preferred) {
        const QString wanted = normaliseCode(raw);
        for (const QString &have : shipped) {
            if (wanted.compare(normaliseCode(have), Qt::CaseInsensitive) == 0)
                return normaliseCode(have);
        }
        const QString language = wanted.section(QLatin1Char('-'), 0, 0);
        for (const QString &have : shipped) {
            if (language.compare(have, Qt::CaseInsensitive) == 0)
                return normaliseCode(have);
        }
    }
    return normaliseCode(development);
}

QString Localization::currentLanguageCode() const
{
    QMutexLocker lock(&m_mutex);
    return m_code;
}

bool Localization::setLanguageCode(const QString &code)
{
    const QString normalised = normaliseCode(code);
    if (!DefaultsStore::standard().commitValue(QString::fromLatin1(kPreferredLanguageKey), normalised))
        return false;
    {
        QMutexLocker lock(&m_mutex);
        m_code = normalised;
    }
    loadTranslator(normalised);
    return true;
}

QString Localization::text(const char *englishKey) const
{
    return QCoreApplication::translate(kTextContext, englishKey);
}

void Localization::reset()
{
    const QString recorded = DefaultsStore::standard().string(QString::fromLatin1(kPreferredLanguageKey));
    QStringList preferred;
    if (!recorded.isEmpty())
        preferred.append(recorded);
    preferred.append(QLocale::system().uiLanguages());
    const QString code = startingCode(preferred, shippedLocalizations(), QStringLiteral("en"));
    {
        QMutexLocker lock(&m_mutex);
        m_code = code;
    }
    loadTranslator(code);
}

void Localization::loadTranslator(const QString &code)
{
    auto *app = QCoreApplication::instance();
    // Every area of the application has its own table per language ("<area>_<code>.qm").
    const QString language = code.section(QLatin1Char('-'), 0, 0);
    std::vector<std::unique_ptr<QTranslator>> next;
    const QStringList names = QDir(QStringLiteral(":/i18n"))
        .entryList({QStringLiteral("*_%1.qm").arg(language)}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral(":/i18n/") + name))
            next.push_back(std::move(translator));
    }
    QMutexLocker lock(&m_mutex);
    if (app) {
        for (const auto &old : m_translators)
            QCoreApplication::removeTranslator(old.get());
    }
    m_translators.clear();
    if (app) {
        for (auto &translator : next) {
            QCoreApplication::installTranslator(translator.get());
            m_translators.push_back(std::move(translator));
        }
    }
}

} // namespace lumo
