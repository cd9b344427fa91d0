/*
 * Builds the multi-line input: a QPlainTextEdit with the background colour filled on its frame and
 * a transparent viewport, in the input font, with a placeholder label laid over the top of the
 * text. The label is a child of the text view itself and is placed by an anchor, so its frame
 * follows the host as it resizes. Each resize rebuilds the rounded mask from the new size.
 */
#include "shell/widgets/LumoDoruduTextView.h"

#include "shell/helpers/Anchor.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Theme.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/WidgetStyle.h"

#include <QtGui/QPainter>
#include <QtGui/QPalette>

namespace lumo {

LumoDoruduTextView::LumoDoruduTextView(const QString &placeholder, AppColor textColor, AppColor backgroundColor,
                                       double cornerRadius, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_placeholderLabel(new LumoDoruduLabel(AppColor::lightGrey, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                             byIdiom(theme::kTextViewPlaceholderSizePhone,
                                                     theme::kTextViewPlaceholderSizeTablet),
                                             1.0))
    , m_background(appColor(backgroundColor))
    , m_radius(cornerRadius)
{
    setFrameShape(QFrame::NoFrame);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, appColor(textColor));
    palette.setColor(QPalette::Base, Qt::transparent);
    // The background sits behind the viewport, on the frame itself.
    palette.setColor(QPalette::Window, m_background);
    setPalette(palette);
    // The frame fills with the Window colour while the viewport stays unfilled, so the background
    // shows behind the text.
    setAutoFillBackground(true);
    viewport()->setAutoFillBackground(false);
    setFont(themeFont(fontNameFor(QString::fromLatin1(fonts::kRegular)), inputFontSize()));

    m_placeholderLabel->setObjectName(QStringLiteral("textViewPlaceholder"));
    // The label was built with empty text and no parent. It gets its text and parent here, before
    // the anchor first reads its size hint.
    m_placeholderLabel->setText(placeholder);
    m_placeholderLabel->setParent(this);
    // Taps on the placeholder reach the text underneath.
    m_placeholderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The frame is worked out from the host each time the anchor runs. Its width is the label's
    // current size hint, so a longer placeholder widens it. The result goes through visualRect
    // with the host.
    anchor(m_placeholderLabel, [label = m_placeholderLabel](const QWidget *host) {
        const QRect logical(0, theme::kTextViewPlaceholderTop, label->sizeHint().width(),
                            theme::kTextViewPlaceholderHeight);
        return visualRect(host, logical);
    });
    m_placeholderLabel->show();
    // This inset only moves the typed text. The placeholder is a child of the view, not of the
    // viewport, and keeps the position its anchor gives it.
    setViewportMargins(theme::kTextViewLeftInset, 0, 0, 0);
}

void LumoDoruduTextView::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // Qt's handling runs first, so the mask is cut from the new size.
    updateRoundedMask(this, m_radius, true);
}

} // namespace lumo
