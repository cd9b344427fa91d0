#pragma once

#include <functional>

class QWidget;

namespace lumo {

namespace ui {
class InputBar;
} // namespace ui

/// The state of a control that sends (a form's button, an input bar's Send): one call at a time.
/// While a call is in flight further taps are ignored and the control shows itself disabled;
/// when the call answers, whatever its outcome, the control comes back with the viewer's text
/// left where it was, so a failed send can be tried again as typed.
class SendGuard {
public:
    /// Shows the control for `sending`: disabled while true, as its own rules say otherwise.
    using Apply = std::function<void(bool sending)>;

    SendGuard() = default;
    explicit SendGuard(Apply apply) : m_apply(std::move(apply)) {}
    SendGuard(const SendGuard &) = delete;
    SendGuard &operator=(const SendGuard &) = delete;

    void setApply(Apply apply) { m_apply = std::move(apply); }

    /// Starts a send: true when the caller may send now, false (nothing changes) while the last
    /// one is still in flight.
    bool begin();
    /// The call answered: the control comes back. Nothing when no call was in flight.
    void end();
    bool isSending() const { return m_sending; }

private:
    Apply m_apply;
    bool m_sending = false;
};

/// Shows an input bar's Send disabled while sending; the text view stays open for typing.
SendGuard::Apply inputBarSending(ui::InputBar *bar);
/// Disables a control while sending and enables it again afterwards.
SendGuard::Apply controlSending(QWidget *control);

} // namespace lumo
