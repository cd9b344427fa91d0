#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QAbstractButton>

namespace lumo::ui {

/// A round button with a plus sign that floats over a screen's content at its bottom trailing
/// corner, `margin` from the edges, and follows the host's size.
class FloatingActionButton : public QAbstractButton {
    Q_OBJECT
public:
    FloatingActionButton(QColor buttonColor, QColor plusColor, int size, int margin, QWidget *host);

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QColor m_buttonColor;
    QColor m_plusColor;
    int m_size;
    int m_margin;
};

} // namespace lumo::ui
