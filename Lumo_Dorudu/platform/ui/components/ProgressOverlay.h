#pragma once

#include "platform/ui/components/Animator.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QLabel;

namespace lumo::ui {

class ProgressIndicator;

/// The progress overlay ("HUD"): a box with an indicator, a text and a detail text, shown over a
/// host widget. While it blocks touches, nothing under it in the host can be tapped.
class ProgressOverlay : public QWidget {
    Q_OBJECT

public:
    enum class Indicator { Indeterminate, Success, Error };
    enum class Style { Dark, Light };

    explicit ProgressOverlay(Style style = Style::Dark, QWidget *parent = nullptr);

    Indicator indicator() const { return m_indicator; }
    void setIndicator(Indicator indicator);
    QString text() const;
    void setText(const QString &text);
    QString detailText() const;
    void setDetailText(const QString &text);

    /// Whether taps on the covered host are swallowed (the default) or pass through.
    bool blocksTouches() const { return m_blocksTouches; }
    void setBlocksTouches(bool blocks);

    /// Shows the overlay over the whole of `host`, following its size; moves it if shown elsewhere.
    void showIn(QWidget *host, bool animated = true);
    /// Hides the overlay (fading when animated) and then runs `completion`.
    void dismiss(bool animated = true, std::function<void()> completion = {});
    /// After `seconds`, dismisses the overlay and then runs `completion`, but only if the overlay is
    /// still shown at that moment; otherwise nothing happens and `completion` is dropped.
    void dismissAfter(double seconds, bool animated = true, std::function<void()> completion = {});

    /// Whether the overlay is on a host and not dismissed.
    bool isShown() const { return m_shown; }

    static constexpr double kFadeDuration = 0.25;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void followHost();
    void setFadeLevel(double level);

    Style m_style;
    Indicator m_indicator = Indicator::Indeterminate;
    bool m_blocksTouches = true;
    bool m_shown = false;
    QPointer<QWidget> m_host;
    ProgressIndicator *m_indicatorView = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    QWidget *m_box = nullptr;
    double m_level = 1.0;
    Animator m_fade{this};
};

/// The overlay's indicator: a spinning arc, a check mark or a cross.
class ProgressIndicator : public QWidget {
    Q_OBJECT

public:
    explicit ProgressIndicator(QColor color, QWidget *parent = nullptr);
    void setIndicator(ProgressOverlay::Indicator indicator);
    ProgressOverlay::Indicator indicator() const { return m_indicator; }
    /// Degrees the spinner has turned; moves with the scheduler while indeterminate and shown.
    int angle() const { return m_angle; }
    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateSpinning();

    QColor m_color;
    ProgressOverlay::Indicator m_indicator = ProgressOverlay::Indicator::Indeterminate;
    int m_angle = 0;
    Ticker m_spin{this};
};

} // namespace lumo::ui
