#pragma once

#include "shell/widgets/LumoDoruduTextView.h"

namespace lumo {

/// The composer's text view: it grows with its text (never below its minimum height, with no
/// maximum) and takes at most `maxLength` characters, whether typed or pasted.
class PostTextView : public LumoDoruduTextView {
    Q_OBJECT

public:
    PostTextView(const QString &placeholder, int maxLength, int minimumHeight, QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    /// Shows `text` while the view is empty, on its leading side.
    void setPlaceholder(const QString &text);
    /// The height the text needs at the current width.
    int heightForText() const;
    QSize sizeHint() const override;

signals:
    /// The text needs another height (`height`).
    void textViewDidChangeHeight(int height);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void followLayoutDirection();
    void limitLength();
    void updateHeight();

    int m_maxLength;
    int m_minimumHeight;
    int m_lastHeight = 0;
    bool m_limiting = false;
};

} // namespace lumo
