#pragma once

// Texts that would turn into markup if a label took them for rich text: a picture on this
// machine's own disk named by an <img> tag, bold text and a red heading. A label shows such a
// text safely when it holds it as plain text and draws nothing of the picture.

#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace lumo::test {

class MarkupProbe {
public:
    /// The picture's colour, found nowhere in the application's theme.
    static constexpr QRgb kPictureColour = qRgb(0x00, 0xFF, 0x00);

    MarkupProbe()
    {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(kPictureColour);
        m_picturePath = m_dir.filePath(QStringLiteral("local-picture.png"));
        m_ready = m_dir.isValid() && picture.save(m_picturePath);
    }

    bool ready() const { return m_ready; }
    QString picturePath() const { return m_picturePath; }

    /// A text that names the picture and carries a heading and bold text.
    QString text(const QString &words = QStringLiteral("typed")) const
    {
        return QStringLiteral("<img src=\"%1\" width=64 height=64><b>bold</b><h1 style='color:red'>%2</h1>")
            .arg(m_picturePath, words);
    }

    /// How many pixels of `widget` as drawn have the picture's colour.
    static int picturePixels(QWidget *widget)
    {
        const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
            for (int x = 0; x < drawn.width(); ++x)
                count += (line[x] & 0xFFFFFF) == (kPictureColour & 0xFFFFFF) ? 1 : 0;
        }
        return count;
    }

private:
    QTemporaryDir m_dir;
    QString m_picturePath;
    bool m_ready = false;
};

/// `label` holds `typed` as plain text, character for character, and draws none of the picture.
inline void expectShownAsTyped(QLabel *label, const QString &typed)
{
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    EXPECT_EQ(label->text(), typed) << label->objectName().toStdString();
    EXPECT_EQ(MarkupProbe::picturePixels(label), 0) << label->objectName().toStdString() << ": the local picture was drawn";
}

} // namespace lumo::test
