#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QAbstractButton>

namespace lumo::ui {

/// An on/off switch: a rounded track with a round thumb that sits at the trailing end when on.
/// A tap flips it and emits `toggled`; setChecked() from code emits `toggled` as well, as for
/// any checkable button, so owners that store the state connect to `clicked` instead.
class Switch : public QAbstractButton {
    Q_OBJECT

public:
    explicit Switch(QWidget *parent = nullptr);

    void setOnTintColor(const QColor &color);
    void setThumbTintColor(const QColor &color);
    QColor onTintColor() const { return m_onTint; }
    QColor thumbTintColor() const { return m_thumbTint; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QColor m_onTint = QColor(0x34, 0xc7, 0x59);
    QColor m_offTint = QColor(120, 120, 128, 80);
    QColor m_thumbTint = Qt::white;
};

} // namespace lumo::ui
