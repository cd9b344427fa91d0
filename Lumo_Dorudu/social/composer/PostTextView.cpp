/*
 * A plain text edit that grows to fit its text and keeps at most m_maxLength characters. Every
 * textChanged runs three steps in order: limitLength cuts the text, the placeholder shows only
 * while the text is empty, and updateHeight measures the laid-out lines. updateHeight emits
 * textViewDidChangeHeight only when the height differs from the last one it saw. Resizes run
 * updateHeight again because a new width rewraps the lines, and a layout direction change realigns
 * the text and moves the inset margin to the leading side.
 */
#include "social/composer/PostTextView.h"

#include "shell/helpers/Anchor.h"
#include "shell/theme/Theme.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "platform/ui/rtl/LayoutDirection.h"

#include <QtCore/QEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextOption>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <cmath>

namespace lumo {

PostTextView::PostTextView(const QString &placeholder, int maxLength, int minimumHeight, QWidget *parent)
    : LumoDoruduTextView(placeholder, AppColor::white, AppColor::primaryLighter, 15, parent)
    , m_maxLength(maxLength)
    , m_minimumHeight(minimumHeight)
{
    // No scroll bars: the view grows instead of scrolling, so its height has to come from
    // heightForText.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A fixed vertical policy makes layouts use sizeHint's height, which follows the text.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setPlaceholder(placeholder);
    followLayoutDirection();
    // limitLength runs first so that the placeholder and the height come from the cut text; the
    // setPlainText inside it fires this handler again, where m_limiting turns the cut into a
    // no-op.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        limitLength();
        placeholderLabel()->setVisible(toPlainText().isEmpty());
        updateHeight();
    });
}

void PostTextView::followLayoutDirection()
{
    // Lines start on the leading side of the view, as its other texts do.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(layoutDirection());
    option.setAlignment(ui::readingStart(layoutDirection()));
    document()->setDefaultTextOption(option);
    const int inset = theme::kTextViewLeftInset;
    // The inset margin goes on the leading side: the right in right-to-left, the left otherwise.
    setViewportMargins(layoutDirection() == Qt::RightToLeft ? QMargins(0, 0, inset, 0) : QMargins(inset, 0, 0, 0));
}

void PostTextView::setPlaceholder(const QString &text)
{
    LumoDoruduLabel *label = placeholderLabel();
    label->setText(text);
    // Where the text starts, no wider than the view, and as tall as its lines: a greeting with a long name
    // wraps, and a one-line box cut both lines in half.
    anchor(label, [label](const QWidget *host) {
        const auto *view = static_cast<const PostTextView *>(host);
        const int x = theme::kTextViewLeftInset + int(view->document()->documentMargin());
        const int natural = label->fontMetrics().horizontalAdvance(label->text()) + 2;
        // If x came to 20 in a 300-wide view, the label is at most 260 wide however long its text;
        // a view narrower than 2 * x gives 0, never a negative width.
        const int width = std::min(natural, std::max(0, host->width() - 2 * x));
        // At least kTextViewPlaceholderHeight, and taller when the text wraps at that width.
        const int height = std::max(theme::kTextViewPlaceholderHeight, label->heightForWidth(width));
        return visualRect(host, QRect(x, theme::kTextViewPlaceholderTop, width, height));
    });
}

void PostTextView::changeEvent(QEvent *event)
{
    LumoDoruduTextView::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        followLayoutDirection();
}

void PostTextView::limitLength()
{
    // Set while the cut text is put back, so the textChanged fired by setPlainText does not start
    // another cut.
    if (m_limiting)
        return;
    const QString text = toPlainText();
    if (text.size() <= m_maxLength)
        return;
    // Cut at the limit, never inside a character written with two code units.
    int keep = m_maxLength;
    // Lengths are UTF-16 code units: with a limit of 160 and an emoji at indices 159 and 160,
    // index 159 is a high surrogate, so keep drops to 159 and the whole emoji goes.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    m_limiting = true;
    QTextCursor cursor = textCursor();
    // The cursor keeps its place unless it was past the cut, in which case it moves to the new
    // end; the position is saved before setPlainText replaces the text and is set again
    // afterwards.
    const int position = std::min<int>(cursor.position(), keep);
    setPlainText(text.left(keep));
    cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
    m_limiting = false;
}

int PostTextView::heightForText() const
{
    QTextDocument *doc = document();
    int lines = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    const int lineHeight = fontMetrics().lineSpacing();
    const QMargins margins = contentsMargins() + viewportMargins();
    // With 4 lines, a line spacing of 20, a document margin of 4 and no other margins, this gives
    // 80 + 8 = 88.
    const int content = lines * lineHeight + int(std::ceil(2 * doc->documentMargin())) + margins.top() + margins.bottom();
    return std::max(m_minimumHeight, content);
}

QSize PostTextView::sizeHint() const
{
    // Keeps the base width and swaps in the height the text needs.
    return {LumoDoruduTextView::sizeHint().width(), heightForText()};
}

void PostTextView::resizeEvent(QResizeEvent *event)
{
    LumoDoruduTextView::resizeEvent(event);
    updateHeight();
}

void PostTextView::updateHeight()
{
    const int height = heightForText();
    // An unchanged height emits nothing, so typing within a line does not lay the screen out
    // again.
    if (height == m_lastHeight)
        return;
    m_lastHeight = height;
    updateGeometry();
    emit textViewDidChangeHeight(height);
}

} // namespace lumo
