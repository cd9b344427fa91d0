#include "platform/ui/components/DockedInputBar.h"

#include "platform/ui/components/ComponentStyle.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace lumo::ui {

namespace {
constexpr int kBarPadding = 8;
constexpr int kSendButtonWidth = 64;
constexpr int kTextViewCornerRadius = 8;
} // namespace

InputBar::InputBar(const InputBarAppearance &appearance, QWidget *parent)
    : QWidget(parent), m_appearance(appearance)
{
    setObjectName(QStringLiteral("inputBar"));
    setAttribute(Qt::WA_StyledBackground, false);

    m_textView = new QPlainTextEdit(this);
    m_textView->setObjectName(QStringLiteral("inputBarTextView"));
    m_textView->setPlaceholderText(m_appearance.placeholder);
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: none; border-radius: %3px; }")
                                  .arg(style::css(m_appearance.contentBackgroundColor.lighter(130)),
                                       style::css(m_appearance.textColor))
                                  .arg(kTextViewCornerRadius));
    m_textView->installEventFilter(this);

    m_sendButton = new QPushButton(m_appearance.sendTitle, this);
    m_sendButton->setObjectName(QStringLiteral("inputBarSendButton"));
    m_sendButton->setFlat(true);
    m_sendButton->setMinimumWidth(kSendButtonWidth);
    m_sendButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; font-weight: bold; }")
                                    .arg(style::css(m_appearance.sendTitleColor)));
    m_sendButton->setGraphicsEffect(new QGraphicsOpacityEffect(m_sendButton));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kBarPadding, kBarPadding, kBarPadding, kBarPadding);
    row->setSpacing(kBarPadding);
    row->addWidget(m_textView, 1);
    row->addWidget(m_sendButton, 0, Qt::AlignBottom);

    connect(m_textView, &QPlainTextEdit::textChanged, this, [this] {
        updateSendButton();
        updateHeight();
    });
    connect(m_sendButton, &QPushButton::clicked, this, [this] {
        if (hasSendableText() && !m_sending)
            emit sendPressed(text());
    });

    updateSendButton();
    m_textView->setFixedHeight(textViewHeight());
    m_lastHeight = sizeHint().height();
}

QString InputBar::text() const
{
    return m_textView->toPlainText();
}

void InputBar::setText(const QString &text)
{
    m_textView->setPlainText(text);
}

bool InputBar::hasSendableText() const
{
    return !text().trimmed().isEmpty();
}

QSize InputBar::sizeHint() const
{
    return {QWidget::sizeHint().width(), textViewHeight() + 2 * kBarPadding};
}

bool InputBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textView && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            m_sendButton->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InputBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_appearance.backgroundColor);
}

void InputBar::setSending(bool sending)
{
    m_sending = sending;
    updateSendButton();
}

void InputBar::updateSendButton()
{
    const bool enabled = hasSendableText() && !m_sending;
    m_sendButton->setEnabled(enabled);
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_sendButton->graphicsEffect()))
        effect->setOpacity(enabled ? 1.0 : m_appearance.disabledSendOpacity);
}

int InputBar::textViewHeight() const
{
    // The plain-text layout measures its document in lines.
    const int lines = std::clamp(int(m_textView->document()->documentLayout()->documentSize().height()), 1,
                                 std::max(1, m_appearance.maxVisibleLines));
    const int margin = int(m_textView->document()->documentMargin());
    return lines * m_textView->fontMetrics().lineSpacing() + 2 * margin + 2 * m_textView->frameWidth();
}

void InputBar::updateHeight()
{
    m_textView->setFixedHeight(textViewHeight());
    const int height = sizeHint().height();
    if (height == m_lastHeight)
        return;
    m_lastHeight = height;
    updateGeometry();
    emit heightChanged(height);
}

BottomDock::BottomDock(QWidget *host) : QObject(host), m_host(host)
{
    host->installEventFilter(this);
}

void BottomDock::setAccessory(QWidget *accessory)
{
    if (m_accessory == accessory)
        return;
    if (m_accessory) {
        m_accessory->removeEventFilter(this);
        disconnect(m_accessory, nullptr, this, nullptr);
        m_accessory->hide();
    }
    m_accessory = accessory;
    if (m_accessory && m_host) {
        m_accessory->setParent(m_host);
        m_accessory->installEventFilter(this);
        if (auto *bar = qobject_cast<InputBar *>(m_accessory))
            connect(bar, &InputBar::heightChanged, this, &BottomDock::relayout);
        m_accessory->show();
    }
    relayout();
}

void BottomDock::setBottomOffset(int offset)
{
    m_bottomOffset = std::max(0, offset);
    relayout();
}

namespace {
/// A widget without a layout has no size hint: its minimum or current height stands in.
int accessoryHeight(const QWidget *accessory)
{
    if (!accessory)
        return 0;
    const int hinted = std::max(accessory->sizeHint().height(), accessory->minimumHeight());
    return hinted > 0 ? hinted : accessory->height();
}
} // namespace

int BottomDock::dockedHeight() const
{
    return accessoryHeight(m_accessory) + m_bottomOffset;
}

void BottomDock::relayout()
{
    if (m_host && m_accessory) {
        const int height = accessoryHeight(m_accessory);
        m_accessory->setGeometry(0, m_host->height() - m_bottomOffset - height, m_host->width(), height);
        m_accessory->raise();
    }
    const int docked = dockedHeight();
    if (docked != m_lastDockedHeight) {
        m_lastDockedHeight = docked;
        emit dockedHeightChanged(docked);
    }
}

bool BottomDock::eventFilter(QObject *watched, QEvent *event)
{
    const bool hostChanged = watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded);
    const bool accessoryChanged = watched == m_accessory && event->type() == QEvent::LayoutRequest;
    if (hostChanged || accessoryChanged)
        relayout();
    return QObject::eventFilter(watched, event);
}

} // namespace lumo::ui
