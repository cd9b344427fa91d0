/*
 * Looks up named assets in the Qt resource bundle: colours from one JSON table, SVG images and
 * icons, raw animation JSON, and font names mapped onto installed families. The colour table is
 * parsed once, on first use, and shared afterwards, while images, icons and animations are read
 * from resources on each call. fontFace is the one mapping that namedFont and registerFontNames
 * both use.
 */
#include "platform/ui/assets/Assets.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace lumo::ui {
namespace {

const QHash<QString, QColor> &colorTable()
{
    // The function-local static is built once, under the language's thread-safe initialisation. If
    // the file cannot be opened the table stays empty for the whole process, and every
    // namedColor() returns nullopt.
    static const QHash<QString, QColor> table = [] {
        QHash<QString, QColor> colors;
        QFile file(QStringLiteral(":/colors/colors.json"));
        if (!file.open(QIODevice::ReadOnly))
            return colors;
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // "#AARRGGBB" carries alpha (ClearColor); "#RRGGBB" is opaque.
            const QColor color = QColor::fromString(it.value().toString());
            // Values that are not colour strings become an empty string, which is an invalid
            // colour, so they are dropped rather than stored as black.
            if (color.isValid())
                colors.insert(it.key(), color);
        }
        return colors;
    }();
    return table;
}

QString imagePath(const QString &name)
{
    return QStringLiteral(":/images/%1.svg").arg(name);
}

struct FontFace {
    QString family;
    QFont::Weight weight;
};

// Only these two names are mapped; any other yields nullopt, and namedFont then uses the name as a
// family.
std::optional<FontFace> fontFace(const QString &name)
{
    // Free faces from Debian's fonts-noto-core stand in for the licensed originals.
    if (name == QLatin1String("DINNextLTArabic-Regular"))
        return FontFace{QStringLiteral("Noto Sans Arabic"), QFont::Normal};
    if (name == QLatin1String("ProximaNova-Semibold"))
        return FontFace{QStringLiteral("Noto Sans"), QFont::DemiBold};
    return std::nullopt;
}

} // namespace

std::optional<QColor> namedColor(const QString &name)
{
    const auto &table = colorTable();
    const auto it = table.constFind(name);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

QImage namedImage(const QString &name, QSize size)
{
    // The existence check comes first so a missing name returns a null image rather than an empty
    // render. An empty size, meaning zero or negative width or height, falls back to the SVG's own
    // size.
    if (name.isEmpty() || !QFile::exists(imagePath(name)))
        return {};
    QSvgRenderer renderer(imagePath(name));
    if (!renderer.isValid())
        return {};
    if (size.isEmpty())
        size = renderer.defaultSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // QImage memory starts uninitialised, so the fill keeps areas the SVG leaves unpainted
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QIcon namedIcon(const QString &name)
{
    if (name.isEmpty() || !QFile::exists(imagePath(name)))
        return {};
    return QIcon(imagePath(name));
}

QByteArray animationData(const QString &name)
{
    // A name with a slash is refused, so the lookup stays inside the animations folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    QFile file(QStringLiteral(":/animations/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QFont namedFont(const QString &name, qreal pointSize)
{
    QFont font;
    if (const auto face = fontFace(name)) {
        font.setFamilies({face->family});
        font.setWeight(face->weight);
    } else {
        font.setFamilies({name});
    }
    // A pointSize of zero or below keeps QFont's default size.
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

void registerFontNames()
{
    for (const QString &name : {QStringLiteral("DINNextLTArabic-Regular"), QStringLiteral("ProximaNova-Semibold")}) {
        const auto face = fontFace(name);
        // face is always set here because both names are mapped in fontFace; the contains() test
        // keeps repeated calls from adding the same substitution twice.
        if (!QFont::substitutes(name).contains(face->family))
            QFont::insertSubstitution(name, face->family);
    }
}

} // namespace lumo::ui
