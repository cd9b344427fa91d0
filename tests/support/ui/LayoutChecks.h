#pragma once

// Checks of what a screen draws that a viewer would notice at once: text cut by its own label,
// and the widget style's panels showing through where the app paints its own colours.

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

namespace lumo::test {

/// The shown labels under `root` with text that are shorter than one line of their font, so
/// that the text is cut at its top or bottom: "objectName: text (height < line)" each.
inline QStringList clippedLabels(const QWidget *root)
{
    QStringList out;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(root) || label->text().trimmed().isEmpty() || label->width() <= 0)
            continue;
        const QRect inside = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(),
                                                                           label->margin(), label->margin()));
        const int line = label->fontMetrics().height();
        if (inside.height() < line)
            out << QStringLiteral("%1: \"%2\" (%3 < %4)")
                       .arg(label->objectName(), label->text().left(40))
                       .arg(inside.height())
                       .arg(line);
    }
    return out;
}

/// Brings the pointer over the middle of `widget` as a hand does, from a point beside it: a
/// pointer warped straight onto a window may give it no enter event under X.
inline void hover(QWidget *widget)
{
    const QPoint middle = widget->rect().center();
    QTest::mouseMove(widget, middle - QPoint(1, 1));
    QTest::mouseMove(widget, middle);
}

/// Pixels of `image` inside `area` that are not `expected` (any alpha counts as a difference).
inline int pixelsOtherThan(const QImage &image, const QRect &area, const QColor &expected)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRect bounded = area.intersected(rgb.rect());
    const QRgb want = expected.rgb();
    int count = 0;
    for (int y = bounded.top(); y <= bounded.bottom(); ++y)
        for (int x = bounded.left(); x <= bounded.right(); ++x)
            count += (rgb.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF);
    return count;
}

/// Pixels of `image` that are not fully `background`: what a button draws over its bar.
inline int drawnPixels(const QImage &image, const QColor &background)
{
    return pixelsOtherThan(image, image.rect(), background);
}

} // namespace lumo::test
