#pragma once

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QVariantMap>

#include <functional>

namespace lumo {

/// Key of a keyboard notification's information holding the keyboard's final frame (a QRect).
inline constexpr const char *kKeyboardFrameEndKey = "keyboardFrameEnd";

/// Turns keyboard show and hide notifications into the height a screen must lift its content by
/// (the keyboard's height + 20 on show, 0 on hide), reported to the screen that set `completion`
/// last. The completion should hold its screen weakly and do nothing once it is gone.
class HandleKeyboardHeight : public QObject {
    Q_OBJECT

public:
    static HandleKeyboardHeight &shared();

    std::function<void(double height)> completion;

    /// Listens to the platform's input method for keyboard changes (once, however often called).
    void registerForKeyboardNotifications();

    /// A keyboard is about to show; `userInfo` carries its end frame under kKeyboardFrameEndKey.
    /// Without a frame nothing is reported.
    void handleShowKeyboardWithNotification(const QVariantMap &userInfo);
    void handleHideKeyboardWithNotification(const QVariantMap &userInfo = {});

    /// The height reported for a keyboard frame.
    static double liftFor(const QRect &keyboardFrame);

private:
    HandleKeyboardHeight() = default;
    void inputMethodChanged();

    bool m_registered = false;
};

} // namespace lumo
