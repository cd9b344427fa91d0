#pragma once

#include <QtWidgets/QToolButton>

namespace lumo::ui {

/// A tool button that draws its icon and title only. The style's own panel for a checked,
/// hovered, pressed or focused button never shows: on the app's dark bars the style's light
/// panel would cover a white icon, and a bar's selection shows through its tints and images.
/// While held down the icon is drawn half transparent, as the app's other buttons are.
class PlainToolButton : public QToolButton {
    Q_OBJECT

public:
    /// Opacity of the icon and title while the button is held down.
    static constexpr double kPressedOpacity = 0.5;

    explicit PlainToolButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lumo::ui
