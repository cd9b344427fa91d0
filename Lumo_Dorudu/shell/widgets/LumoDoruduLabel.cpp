#include "shell/widgets/LumoDoruduLabel.h"

#include "shell/theme/Fonts.h"
#include "shell/widgets/WidgetStyle.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QTextBlockFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

namespace lumo {
namespace {

void setUpLabel(QLabel *label, const QColor &textColor, const QString &text, Qt::Alignment alignment,
                const QString &face, double fontSize, const QRect &frame)
{
    label->setGeometry(frame);
    label->setFont(themeFont(face, scaledFontSize(fontSize)));
    setTextColor(label, textColor);
    // Most texts come from the service or from other viewers: shown as typed, never as markup
    // (a tag naming a local picture would otherwise be drawn from the viewer's own disk).
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    // Single-line texts sit in the middle of a taller frame, as the phone's labels do.
    label->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

} // namespace

LumoDoruduLabel::LumoDoruduLabel(AppColor color, const QString &text, Qt::Alignment alignment,
                                 const std::optional<QString> &fontName, const QRect &frame, double fontSize,
                                 double alpha, QWidget *parent)
    : QLabel(parent)
{
    setUpLabel(this, withAlpha(appColor(color), alpha), text, alignment,
               fontNameFor(QString::fromLatin1(fonts::kRegular), fontName), fontSize, frame);
}

void LumoDoruduLabel::setPadding(int padding)
{
    m_padding = padding;
    // QLabel's margin insets the drawn text, keeps wrapping inside it and counts twice in the
    // size hint; unlike the contents margins it also drops the cached hint.
    setMargin(padding);
}

LumoDoruduBoldLabel::LumoDoruduBoldLabel(AppColor color, const QString &text, Qt::Alignment alignment,
                                         const std::optional<QString> &fontName, const QRect &frame,
                                         double fontSize, QWidget *parent)
    : QLabel(parent)
{
    setUpLabel(this, appColor(color), text, alignment, fontNameFor(QString::fromLatin1(fonts::kBold), fontName),
               fontSize, frame);
}

void setLineSpacing(QLabel *label, double spacing)
{
    if (!label || label->text().isEmpty())
        return;
    QTextDocument document;
    // The label's own font, so that the rich text keeps the face and size it had.
    document.setDefaultFont(label->font());
    const bool rich = label->textFormat() == Qt::RichText;
    if (rich)
        document.setHtml(label->text());
    else
        document.setPlainText(label->text());
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat spaced;
    spaced.setLineHeight(spacing, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(spaced);
    // The document's HTML escapes whatever plain text went in; texts set on the label later are
    // taken as markup, so they must be escaped too, or the label set back to plain text.
    label->setTextFormat(Qt::RichText);
    label->setText(document.toHtml());
}

int atLeastOneLine(const QLabel *label, int height)
{
    if (!label)
        return height;
    const QMargins margins = label->contentsMargins();
    return qMax(height, label->fontMetrics().height() + 2 * label->margin() + margins.top() + margins.bottom());
}

int boldLabelLineHeight(double fontSize)
{
    return QFontMetrics(themeFont(fontNameFor(QString::fromLatin1(fonts::kBold)), scaledFontSize(fontSize))).height();
}

int labelLineHeight(double fontSize)
{
    return QFontMetrics(themeFont(fontNameFor(QString::fromLatin1(fonts::kRegular)), scaledFontSize(fontSize))).height();
}

} // namespace lumo
