#pragma once

#include "platform/ui/components/Animator.h"
#include "platform/ui/core/ViewController.h"

#include <QtCore/QPointer>

#include <functional>

namespace lumo::ui {

/// A container that shows a content screen and, beside it, a menu screen that is revealed by
/// sliding the content aside. The menu sits on the left in a left-to-right interface and, when
/// asked to follow the language direction, on the right in Arabic and Kurdish.
class SideMenuContainer : public ViewController {
    Q_OBJECT

public:
    enum class Side { Left, Right };

    /// Takes ownership of both controllers.
    SideMenuContainer(ViewController *content, ViewController *menu, QObject *parent = nullptr);

    ViewController *contentViewController() const { return m_content; }
    ViewController *menuViewController() const { return m_menu; }

    int menuWidth() const { return m_menuWidth; }
    void setMenuWidth(int width);

    /// Whether the side follows the application's layout direction at each reveal.
    bool respectsLanguageDirection() const { return m_respectDirection; }
    void setRespectsLanguageDirection(bool respects) { m_respectDirection = respects; }
    /// The side used when not following the language direction.
    void setMenuSide(Side side) { m_side = side; }
    /// The side the menu takes now.
    Side effectiveSide() const;

    /// Kept for callers; the container opens by calls only, never by a pan.
    bool isPanGestureEnabled() const { return m_panEnabled; }
    void setPanGestureEnabled(bool enabled) { m_panEnabled = enabled; }

    bool isMenuRevealed() const { return m_revealed; }
    /// Slides the content aside to show the menu; nothing but `completion` when already shown.
    void revealMenu(bool animated = true, std::function<void()> completion = {});
    /// Slides the content back over the menu; nothing but `completion` when already hidden.
    void hideMenu(bool animated = true, std::function<void()> completion = {});

    /// The nearest side-menu container among `controller` and its ancestors.
    static SideMenuContainer *of(const ViewController *controller);

    static constexpr double kAnimationDuration = 0.35;

signals:
    void willRevealMenu();
    void didRevealMenu();
    void willHideMenu();
    void didHideMenu();

protected:
    QWidget *loadView() override;
    QList<ViewController *> childrenForAppearance() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews(double progress);

    QPointer<ViewController> m_content;
    QPointer<ViewController> m_menu;
    QPointer<QWidget> m_root;
    QWidget *m_tapCatcher = nullptr;
    int m_menuWidth = 300;
    bool m_respectDirection = false;
    Side m_side = Side::Left;
    Side m_shownSide = Side::Left;
    bool m_panEnabled = true;
    bool m_revealed = false;
    bool m_menuOnScreen = false;
    double m_progress = 0;
    Animator m_animator{this};
};

} // namespace lumo::ui
