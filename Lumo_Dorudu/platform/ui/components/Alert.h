#pragma once

#include "platform/ui/components/OverlayLayer.h"
#include "platform/ui/components/Animator.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace lumo::ui {

/// One button of an alert; its handler runs once, after the alert has gone.
struct AlertAction {
    enum class Style { Default, Cancel, Destructive };
    QString title;
    Style style = Style::Default;
    std::function<void()> handler;
};

/// A modal alert (a centred box) or action sheet (a list rising from the bottom) over the window
/// of its host. A tap on an action dismisses the alert and then runs that action's handler; any
/// further taps are ignored. Buttons are named "alertAction0", "alertAction1", ... in the order
/// added, for screen tests.
class Alert : public QWidget {
    Q_OBJECT

public:
    enum class Style { Alert, ActionSheet };

    Alert(const QString &title, const QString &message, Style style = Style::Alert, QWidget *parent = nullptr);
    ~Alert() override;

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    Style style() const { return m_style; }

    void addAction(AlertAction action);
    const QList<AlertAction> &actions() const { return m_actions; }
    /// The button of the action at `index` (in the order added), once presented.
    QPushButton *button(int index) const;

    /// Shows the alert over the window of `host`; it deletes itself once dismissed.
    void present(QWidget *host, bool animated = true, std::function<void()> completion = {});
    /// Dismisses without running any action handler.
    void dismiss(bool animated = true, std::function<void()> completion = {});
    bool isPresented() const { return m_presented; }

    static constexpr double kAnimationDuration = 0.2;

signals:
    void dismissed();

private:
    void build();
    void layoutContent();
    void trigger(int index);

    QString m_title;
    QString m_message;
    Style m_style;
    QList<AlertAction> m_actions;
    QList<QPushButton *> m_buttons;
    QPointer<OverlayLayer> m_layer;
    bool m_presented = false;
    bool m_handled = false;
    Animator m_animator{this};
};

} // namespace lumo::ui
