#include "platform/ui/rtl/LayoutDirection.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QTransform>

namespace lumo::ui {

bool isRightToLeftLanguage(const QString &languageCode)
{
    // "ckb" is Qt's own code for Sorani; accept it too so a locale name passed by mistake still mirrors.
    return languageCode == QLatin1String("ar") || languageCode == QLatin1String("ku")
        || languageCode == QLatin1String("ckb");
}

Qt::LayoutDirection layoutDirectionForLanguage(const QString &languageCode)
{
    return isRightToLeftLanguage(languageCode) ? Qt::RightToLeft : Qt::LeftToRight;
}

void applyLanguageDirection(const QString &languageCode)
{
    QGuiApplication::setLayoutDirection(layoutDirectionForLanguage(languageCode));
}

QImage mirroredForLanguage(const QImage &image, const QString &languageCode)
{
    if (!isRightToLeftLanguage(languageCode) || image.isNull())
        return image;
    return image.mirrored(true, false);
}

QIcon mirroredForLanguage(const QIcon &icon, const QString &languageCode, QSize size)
{
    if (!isRightToLeftLanguage(languageCode) || icon.isNull())
        return icon;
    return QIcon(QPixmap::fromImage(mirroredForLanguage(icon.pixmap(size).toImage(), languageCode)));
}

QImage rotatedForLanguage(const QImage &image, const QString &languageCode)
{
    if (!isRightToLeftLanguage(languageCode) || image.isNull())
        return image;
    return image.transformed(QTransform().rotate(180));
}

QIcon rotatedForLanguage(const QIcon &icon, const QString &languageCode, QSize size)
{
    if (!isRightToLeftLanguage(languageCode) || icon.isNull())
        return icon;
    return QIcon(QPixmap::fromImage(rotatedForLanguage(icon.pixmap(size).toImage(), languageCode)));
}

} // namespace lumo::ui
