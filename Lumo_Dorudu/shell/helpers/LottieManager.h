#pragma once

#include "platform/ui/components/AnimationView.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWidget;

namespace lumo {

/// The shared loading overlay: a looping 200 x 200 animation centred in a view, with a line of
/// text under it. Screens show it while their first load runs and take it away when it ends.
class LottieManager : public QObject {
    Q_OBJECT

public:
    static LottieManager &shared();

    /// Shows the overlay in `view`: the "Loading" animation (`loadingAnimation`) or
    /// "ConnectionNotAvailable", over "Please wait while fetching data..." (`loadingText`) or
    /// "Connection Not Available", in the current language. Each show makes a new animation; one
    /// left in another view stays there. The text line moves to the newest view.
    void show(QWidget *view, bool loadingAnimation = true, bool loadingText = true);

    /// What screens do when their load ends: takes the animation and the text line out of their
    /// view. Safe to call when nothing is shown.
    void hide();

    ui::AnimationView *animationView() const { return m_animationView; }
    LumoDoruduLabel *textLabel();

private:
    LottieManager() = default;

    QPointer<ui::AnimationView> m_animationView;
    QPointer<LumoDoruduLabel> m_textLabel;
};

} // namespace lumo
