#pragma once

#include "platform/ui/core/ViewController.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtWidgets/QWidget>

#include <functional>

namespace lumo::ui {

/// Device shape the window imitates.
enum class Idiom { Phone, Tablet };

/// The one main window: a fixed device-sized surface holding the root controller, with presented
/// controllers stacked above it.
class Window : public QWidget {
    Q_OBJECT

public:
    explicit Window(Idiom idiom = Idiom::Phone, QWidget *parent = nullptr);
    ~Window() override;

    /// The windows that exist, oldest first (the application makes one; its lookups take the first).
    static QList<Window *> windows();

    /// Portrait size in logical points: 390×844 for a phone, 820×1180 for a tablet.
    static QSize portraitSize(Idiom idiom);
    Idiom idiom() const;

    ViewController *rootViewController() const;
    /// Replaces the root controller (taking ownership; the old one is deleted). With `animated`,
    /// the new root fades in over the old one (a cross-dissolve) before the old one goes; with no
    /// new root, the old one fades out.
    void setRootViewController(ViewController *controller, bool animated = false,
                               std::function<void()> completion = {});

    /// The topmost presented controller, or the root when nothing is presented.
    ViewController *topmostViewController() const;

    /// Restricts the orientations regardless of what screens allow; all orientations by default.
    void setOrientationLock(InterfaceOrientations allowed);
    InterfaceOrientations orientationLock() const;
    /// The current orientation: portrait, or landscape (the window then has the wide shape).
    InterfaceOrientation orientation() const;
    /// Re-reads the orientations the topmost screen allows and reshapes the window if needed.
    /// Containers call this after presentations; screens call it when their answer changes.
    void updateOrientation();

signals:
    void orientationChanged(lumo::ui::InterfaceOrientation orientation);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void applyOrientation(InterfaceOrientation orientation);
    void keepOnScreen();
    QList<ViewController *> shownControllers() const;

    Idiom m_idiom;
    QPointer<ViewController> m_root;
    InterfaceOrientations m_lock = InterfaceOrientation::Portrait | InterfaceOrientation::LandscapeLeft
        | InterfaceOrientation::LandscapeRight;
    InterfaceOrientation m_orientation = InterfaceOrientation::Portrait;
};

} // namespace lumo::ui
