#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

namespace lumo::ui {

/// A rounded control with a minus and a plus half that step a number within its bounds. A tap on
/// a half changes the value by one step and emits `valueChanged`; holding it repeats. A half
/// whose step would leave the bounds is disabled. Minus stays on the left in every language.
class Stepper : public QWidget {
    Q_OBJECT

public:
    explicit Stepper(QWidget *parent = nullptr);

    double value() const { return m_value; }
    /// Sets the value from code, clamped to the bounds; emits nothing.
    void setValue(double value);
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    /// Bounds, the value clamped into them.
    void setRange(double minimum, double maximum);
    double stepValue() const { return m_step; }
    void setStepValue(double step);

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);

    QAbstractButton *decrementButton() const { return m_minus; }
    QAbstractButton *incrementButton() const { return m_plus; }

    QSize sizeHint() const override;

signals:
    /// A viewer stepped the value.
    void valueChanged(double value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void step(int direction);
    void updateButtons();

    QAbstractButton *m_minus;
    QAbstractButton *m_plus;
    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 100;
    double m_step = 1;
    QColor m_background = Qt::transparent;
    QColor m_tint = QColor(0x0a, 0x84, 0xff);
};

} // namespace lumo::ui
