#pragma once

#include "platform/ui/components/OverlayLayer.h"
#include "platform/ui/components/Animator.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <functional>

class QPushButton;

namespace lumo::ui {

/// One entry of a pop-up action menu.
struct MenuAction {
    QString title;
    QIcon image;
    /// Title colour; the menu's default when invalid.
    QColor color;
    std::function<void()> handler;
};

/// A small menu that pops up next to the view it belongs to (a download button, a post's menu
/// button). Choosing an entry closes the menu and runs its handler once; a tap elsewhere closes it
/// without choosing. Entries are named "menuAction0", "menuAction1", ... for screen tests.
class ActionMenu : public QWidget {
    Q_OBJECT

public:
    explicit ActionMenu(QList<MenuAction> actions, QWidget *parent = nullptr);

    const QList<MenuAction> &actions() const { return m_actions; }
    QPushButton *button(int index) const;

    /// Shows the menu below `sourceView` (above it when there is no room below), inside its window.
    /// The menu deletes itself once closed.
    void present(QWidget *sourceView, bool animated = true);
    void dismiss(bool animated = true);
    bool isPresented() const { return m_presented; }

    static constexpr int kRowHeight = 44;
    static constexpr int kMinWidth = 160;
    static constexpr double kAnimationDuration = 0.15;

signals:
    void selected(int index);
    void dismissed();

private:
    void choose(int index);

    QList<MenuAction> m_actions;
    QList<QPushButton *> m_buttons;
    QPointer<OverlayLayer> m_layer;
    bool m_presented = false;
    bool m_chosen = false;
    Animator m_animator{this};
};

} // namespace lumo::ui
