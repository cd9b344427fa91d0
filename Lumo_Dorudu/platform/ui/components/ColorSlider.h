#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QAbstractSlider>

namespace lumo::ui {

/// A horizontal colour picker: a track that runs from white at its leading end through the
/// hues at full strength to black at its trailing end, with a round thumb showing the colour
/// under it. Dragging, tapping or the arrow keys move the thumb and emit `colorChanged`;
/// setColor() from code moves it silently. Mirrors in right-to-left languages.
class ColorSlider : public QAbstractSlider {
    Q_OBJECT

public:
    explicit ColorSlider(QWidget *parent = nullptr);

    /// The colour at the thumb, always opaque.
    QColor color() const { return colorAt(value()); }
    /// Moves the thumb to the place nearest `color` (greys go to the white or the black end)
    /// without emitting `colorChanged`.
    void setColor(const QColor &color);

    /// The colour at a slider value (0 to kSteps, leading to trailing end).
    static QColor colorAt(int value);
    /// The slider value whose colour is nearest `color`.
    static int valueFor(const QColor &color);
    static constexpr int kSteps = 800;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// A viewer moved the thumb to a new colour.
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int valueAtX(double x) const;
    QRectF trackRect() const;

    bool m_settingFromCode = false;
};

} // namespace lumo::ui
