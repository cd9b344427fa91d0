#pragma once

#include "platform/ui/components/Animator.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace rlottie {
class Animation;
}

namespace lumo::ui {

/// Plays one of the application's bundled Lottie animations ("Loading", "ConnectionNotAvailable")
/// through rlottie, scaled to fit the view. Frames advance through the main queue's scheduler.
class AnimationView : public QWidget {
    Q_OBJECT

public:
    explicit AnimationView(QWidget *parent = nullptr);
    ~AnimationView() override;

    /// Loads the bundled animation `name`; false (and an empty view) when there is none.
    /// Parsed animations are shared between views through a small least-recently-used cache.
    bool setAnimation(const QString &name);
    QString animationName() const { return m_name; }
    bool isLoaded() const { return m_animation != nullptr; }

    bool loops() const { return m_loops; }
    void setLoops(bool loops) { m_loops = loops; }
    double speed() const { return m_speed; }
    void setSpeed(double speed);

    /// Starts playing from the current frame; `completion` runs when a non-looping play ends.
    /// Frames only advance while the view is shown: a hidden or orphaned view costs nothing and
    /// goes on where it was when shown again.
    void play(std::function<void()> completion = {});
    void stop();
    bool isPlaying() const { return m_playing; }

    int frameCount() const;
    double frameRate() const;
    int currentFrame() const { return m_frame; }
    void setCurrentFrame(int frame);

    /// Renders `frame` into a transparent image of `size`, the animation fitted inside.
    QImage renderFrame(int frame, QSize size) const;

    QSize sizeHint() const override { return {200, 200}; }

    /// How many parsed animations the shared cache keeps.
    static constexpr int kCacheCapacity = 8;

signals:
    void frameChanged(int frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void advance();
    void updateTicking();

    QString m_name;
    std::shared_ptr<rlottie::Animation> m_animation;
    bool m_loops = true;
    double m_speed = 1.0;
    int m_frame = 0;
    bool m_playing = false;
    std::function<void()> m_completion;
    Ticker m_ticker{this};
};

} // namespace lumo::ui
