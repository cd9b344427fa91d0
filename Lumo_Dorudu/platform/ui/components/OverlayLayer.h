#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

namespace lumo::ui {

/// A transparent (or dimmed) layer over a whole window on which pop-ups sit. It follows the
/// window's size, stays above the window's other children, swallows taps that reach it and
/// reports those outside its content as tappedOutside().
class OverlayLayer : public QWidget {
    Q_OBJECT

public:
    /// Covers the window of `host`.
    explicit OverlayLayer(QWidget *host);

    void setDimColor(const QColor &color);
    QColor dimColor() const { return m_dim; }
    /// 0..1, multiplies the dim colour's alpha (fades).
    void setDimLevel(double level);

signals:
    void tappedOutside();
    void resized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void raiseLayers();

    QPointer<QWidget> m_window;
    /// When the layer was made, among all layers: later layers stay in front.
    quint64 m_order = 0;
    QColor m_dim = Qt::transparent;
    double m_level = 1.0;
    bool m_pressed = false;
};

} // namespace lumo::ui
