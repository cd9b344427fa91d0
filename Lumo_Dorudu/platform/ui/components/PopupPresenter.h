#pragma once

#include "platform/ui/components/OverlayLayer.h"
#include "platform/ui/components/Animator.h"

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtGui/QColor>

#include <functional>

class QWidget;

namespace lumo::ui {

/// How the pop-up presenter shows a form.
struct PopupAttributes {
    enum class Position { Top, Bottom, Center };
    enum class DisplayMode { Light, Dark };
    /// Kept for callers: every pop-up sits on the window's own overlay layer.
    enum class WindowLevel { Normal, StatusBar, Alerts };
    struct Shadow {
        bool enabled = false;
        QColor color = Qt::black;
        double opacity = 0.5;
        double radius = 10;
        QPointF offset;
    };

    Position position = Position::Bottom;
    WindowLevel windowLevel = WindowLevel::StatusBar;
    /// Seconds on screen; zero or less keeps it until dismissed.
    double displayDuration = 2.0;
    /// A tap outside the pop-up dismisses it (otherwise it is swallowed).
    bool dismissOnTapOutside = false;
    DisplayMode displayMode = DisplayMode::Light;
    Shadow shadow;
    /// Dim over the screen behind the pop-up.
    QColor screenBackground = QColor(0, 0, 0, 0);
    /// Share of the window's width the pop-up takes (1 = full width).
    double widthRatio = 1.0;
    double animationDuration = 0.3;
};

/// Shows one form at a time (language choice, add request, report) over the window of a host,
/// sliding in from its edge. Showing another form replaces the current one. The presenter owns
/// the form while shown and deletes it once dismissed.
class PopupPresenter : public QObject {
    Q_OBJECT

public:
    static PopupPresenter &shared();

    void display(QWidget *content, const PopupAttributes &attributes, QWidget *host);
    void dismiss(std::function<void()> completion = {});
    bool isDisplaying() const { return m_content != nullptr; }
    QWidget *currentContent() const { return m_content; }

    /// Lifts a bottom pop-up by `offset` (keyboard height), or puts it back with 0.
    void setBottomOffset(int offset);
    int bottomOffset() const { return m_bottomOffset; }

signals:
    void didDisplay();
    void didDismiss();

private:
    PopupPresenter() = default;
    QRect frameFor(double progress) const;
    void place(double progress);

    QPointer<OverlayLayer> m_layer;
    QPointer<QWidget> m_content;
    PopupAttributes m_attributes;
    int m_bottomOffset = 0;
    double m_progress = 0;
    quint64 m_generation = 0;
    Animator m_animator{this};
};

} // namespace lumo::ui
