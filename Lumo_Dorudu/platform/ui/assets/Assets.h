#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <optional>

namespace lumo::ui {

/// Named colours of the application's asset catalogue; nullopt for a name it does not hold.
std::optional<QColor> namedColor(const QString &name);

/// The image asset `name` (an SVG under ":/images/"), rendered at `size` (its own size when empty).
/// A null image when there is no such asset.
QImage namedImage(const QString &name, QSize size = {});

/// The image asset `name` as an icon that stays sharp at any size; a null icon when missing.
QIcon namedIcon(const QString &name);

/// Raw JSON of a bundled vector animation ("Loading", "ConnectionNotAvailable"); empty when missing.
QByteArray animationData(const QString &name);

/// The application's font names mapped to installed free faces:
/// "DINNextLTArabic-Regular" and "ProximaNova-Semibold". Any other name is looked up as a
/// family as it stands, so an unknown name falls back to the platform default like a missing font.
QFont namedFont(const QString &name, qreal pointSize);

/// Registers the font names above as family substitutions, so QFont("ProximaNova-Semibold")
/// and style sheets resolve too. Safe to call more than once.
void registerFontNames();

} // namespace lumo::ui
