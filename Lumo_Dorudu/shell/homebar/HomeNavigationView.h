#pragma once

#include "shell/navigation/ControllerType.h"
#include "shell/base/RouterProtocols.h"

#include <QtWidgets/QWidget>

class QAbstractButton;

namespace lumo {

class LumoDoruduButtonWithIcon;

/// What the home top bar asks of the home screen.
class HomeNavigationViewProtocol {
public:
    virtual ~HomeNavigationViewProtocol() = default;
    virtual void revealSideMenu() = 0;
    virtual void navigate(const ControllerType &destination) = 0;
};

/// The bar at the top of the home screen: the menu button at the leading edge, notifications and
/// search at the trailing edge. Hidden until the home screen's first load shows it.
class HomeNavigationView : public QWidget {
    Q_OBJECT

public:
    enum ButtonTag { menuTag = 1, searchTag = 2, notificationTag = 3 };

    explicit HomeNavigationView(const QRect &frame = QRect(), QWidget *parent = nullptr);

    WeakDelegate<HomeNavigationViewProtocol> delegate;

    LumoDoruduButtonWithIcon *humburgerButton() const { return m_menu; }
    LumoDoruduButtonWithIcon *notificationButton() const { return m_notification; }
    LumoDoruduButtonWithIcon *searchButton() const { return m_search; }

    /// Routes by the button's tag: 1 reveals the menu, 2 opens search, 3 the notification list.
    void handleTappedButton(QAbstractButton *button);

    /// Side of every button; the gap between notifications and search.
    static int buttonSide();
    static int notificationSpacing();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutButtons();
    LumoDoruduButtonWithIcon *makeButton(const QString &image, int tag, const QString &name);

    LumoDoruduButtonWithIcon *m_menu;
    LumoDoruduButtonWithIcon *m_notification;
    LumoDoruduButtonWithIcon *m_search;
};

} // namespace lumo
