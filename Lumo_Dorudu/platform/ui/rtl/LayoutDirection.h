#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtGui/QImage>

namespace lumo::ui {

/// Whether the interface language reads right to left: Arabic ("ar") and Kurdish ("ku", Sorani).
bool isRightToLeftLanguage(const QString &languageCode);

/// The layout direction the whole interface takes for `languageCode`.
Qt::LayoutDirection layoutDirectionForLanguage(const QString &languageCode);

/// The side where reading starts in `direction`, as an absolute alignment: a text of another
/// script (a Latin name in Arabic) still starts there instead of at its own side.
inline Qt::Alignment readingStart(Qt::LayoutDirection direction)
{
    return Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

/// Makes the application's layout follow `languageCode`: widgets made before and after mirror.
void applyLanguageDirection(const QString &languageCode);

/// `image` flipped left to right in a right-to-left language, unchanged otherwise
/// (arrows and other directional artwork).
QImage mirroredForLanguage(const QImage &image, const QString &languageCode);
QIcon mirroredForLanguage(const QIcon &icon, const QString &languageCode, QSize size);

/// `image` turned by half a turn in a right-to-left language, unchanged otherwise:
/// widgets cannot be transformed in Qt, so arrow buttons get a rotated picture instead.
QImage rotatedForLanguage(const QImage &image, const QString &languageCode);
QIcon rotatedForLanguage(const QIcon &icon, const QString &languageCode, QSize size);

} // namespace lumo::ui
