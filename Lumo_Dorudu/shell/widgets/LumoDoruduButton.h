#pragma once

#include "shell/theme/AppColor.h"

#include <QtCore/QMargins>
#include <QtCore/QRect>
#include <QtWidgets/QAbstractButton>

namespace lumo {

/// The styled text button: one title colour, a rounded background and content insets.
class LumoDoruduButton : public QAbstractButton {
    Q_OBJECT

public:
    /// With `compactInsets` the insets are (top 0, sides `inset`, bottom 3), else `inset` all round.
    LumoDoruduButton(const QString &title, AppColor titleColor, AppColor backgroundColor, bool clipsToBounds,
                     bool isHidden, bool compactInsets, const QRect &frame, double fontSize, double cornerRadius,
                     int inset, QWidget *parent = nullptr);

    /// Insets of the title inside the button (left, top, right, bottom).
    QMargins contentInsets() const { return m_insets; }
    /// The insets a factory call gives.
    static QMargins insetsFor(bool compactInsets, int inset);

    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    double cornerRadius() const { return m_radius; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_titleColor;
    QColor m_background;
    double m_radius;
    bool m_clips;
    QMargins m_insets;
};

/// The button that shows a template image in its tint colour (icon buttons of bars and players).
/// Its image comes from the button's icon, so setIcon() replaces it.
class LumoDoruduButtonWithIcon : public QAbstractButton {
    Q_OBJECT

public:
    /// No image when the asset `imageName` is missing. On a tablet the image is drawn 1.2 times
    /// larger about its centre without changing the button's size.
    LumoDoruduButtonWithIcon(AppColor tintColor, AppColor backgroundColor, const QString &imageName,
                             bool clipsToBounds, bool isHidden, const QRect &frame, double cornerRadius,
                             QWidget *parent = nullptr);

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);

    /// The scale the image is drawn at (1.2 on a tablet, 1 on a phone).
    double imageScale() const { return m_imageScale; }

    /// Turns the drawn image by half a turn (arrows in right-to-left languages). Idempotent.
    bool isTurnedHalf() const { return m_halfTurn; }
    void setTurnedHalf(bool turned);

    /// The image as drawn in `size`: the icon fitted inside, tinted, scaled and turned.
    QImage renderedImage(QSize size) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_tint;
    QColor m_background;
    double m_radius;
    bool m_clips;
    double m_imageScale;
    bool m_halfTurn = false;
};

} // namespace lumo
