#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QPlainTextEdit;
class QPushButton;

namespace lumo::ui {

/// Colours and texts of an input bar.
struct InputBarAppearance {
    QColor backgroundColor{0x30, 0x30, 0x30};
    QColor contentBackgroundColor{0x30, 0x30, 0x30};
    QColor textColor = Qt::white;
    QColor sendTitleColor = Qt::white;
    QString sendTitle = QStringLiteral("Send");
    QString placeholder;
    /// Lines the text view grows to before it scrolls.
    int maxVisibleLines = 5;
    /// Opacity of the send button while there is nothing to send.
    double disabledSendOpacity = 0.4;
};

/// A text view with a send button, as the comment, chat and request threads dock it above the
/// keyboard. Send is enabled only while the text holds more than white space; pressing it (or
/// Ctrl+Return) emits `sendPressed` with the text as typed and leaves the text in place, so the
/// owner clears it once the message was accepted and a failed send loses nothing.
/// Children are named "inputBarTextView" and "inputBarSendButton" for screen tests.
class InputBar : public QWidget {
    Q_OBJECT

public:
    explicit InputBar(const InputBarAppearance &appearance = {}, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void clear() { setText(QString()); }
    /// Whether the text holds something other than white space.
    bool hasSendableText() const;
    /// While the owner's send is in flight Send stays disabled, whatever is typed meanwhile.
    void setSending(bool sending);
    bool isSending() const { return m_sending; }

    QPlainTextEdit *textView() const { return m_textView; }
    QPushButton *sendButton() const { return m_sendButton; }

    QSize sizeHint() const override;

signals:
    void sendPressed(const QString &text);
    /// The text view grew or shrank; the bar's height is now `height`.
    void heightChanged(int height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateSendButton();
    void updateHeight();
    int textViewHeight() const;

    InputBarAppearance m_appearance;
    QPlainTextEdit *m_textView = nullptr;
    QPushButton *m_sendButton = nullptr;
    int m_lastHeight = 0;
    bool m_sending = false;
};

/// Keeps one accessory widget (an input bar, or a notice in its place) docked across the bottom
/// of a host, above the host's other children, following the host's size and a bottom offset
/// (the keyboard's height). The host's content makes room by the height `dockedHeight` reports.
class BottomDock : public QObject {
    Q_OBJECT

public:
    explicit BottomDock(QWidget *host);

    /// Docks `accessory` (made a child of the host), hiding the one docked before.
    void setAccessory(QWidget *accessory);
    QWidget *accessory() const { return m_accessory; }
    /// Lifts the accessory by `offset` pixels (the keyboard height), 0 to put it back.
    void setBottomOffset(int offset);
    int bottomOffset() const { return m_bottomOffset; }
    /// The height the accessory and the offset take from the host's bottom.
    int dockedHeight() const;
    /// Places the accessory again (after its height changed).
    void relayout();

signals:
    void dockedHeightChanged(int height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_accessory;
    int m_bottomOffset = 0;
    int m_lastDockedHeight = -1;
};

} // namespace lumo::ui
