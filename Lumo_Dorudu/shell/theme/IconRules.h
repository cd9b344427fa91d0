#pragma once

class QAbstractButton;
class QWidget;

namespace lumo {

class LumoDoruduButtonWithIcon;

/// In Arabic or Kurdish, turns the image of an arrow button by half a turn so it points the other
/// way; in English leaves it as it is. Calling it again changes nothing more.
void rotateForRightToLeftLanguage(QWidget *view);

/// In Arabic or Kurdish, gives a seek button the image "minus10" (`minus` true) or "plus10", so the
/// two ten-second images swap sides with their mirrored buttons. Without the image the button has none.
void setSeekButtonImageForRightToLeft(QAbstractButton *button, bool minus);

/// Tints the family-mode button: "MyOrangeColor" while the preference is on, "MyWhiteColor" off.
/// Reads the preference now; call again after it changes.
void updateScissorTint(LumoDoruduButtonWithIcon *button);
/// The same for the subtitle button and the subtitle preference.
void updateSubtitleTint(LumoDoruduButtonWithIcon *button);

} // namespace lumo
