/*
 * Runs the loading overlay. Each show creates a new looping animation in the given view and moves
 * the one shared text label into that view. Both are anchored so the text sits directly under the
 * centred animation square. The manager tracks only the newest animation, so hide stops and
 * deletes that one. It takes the label out of its view without deleting it, so the next show can
 * use it again.
 */
#include "shell/helpers/LottieManager.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/components/AnimationView.h"
#include "shell/helpers/Anchor.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Theme.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/WidgetStyle.h"

#include <QtWidgets/QWidget>

namespace lumo {

LottieManager &LottieManager::shared()
{
    // Never deleted, so the label and animation pointers stay valid for the whole process.
    static LottieManager *instance = new LottieManager;
    return *instance;
}

LumoDoruduLabel *LottieManager::textLabel()
{
    // One label for the whole process; if the view it last stood in was destroyed with it, a new
    // one takes its place.
    if (!m_textLabel) {
        m_textLabel = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                          theme::kLoadingTextFontSize, 1.0);
        m_textLabel->setObjectName(QStringLiteral("loadingTextLabel"));
        m_textLabel->setWordWrap(false);
    }
    return m_textLabel;
}

void LottieManager::show(QWidget *view, bool loadingAnimation, bool loadingText)
{
    if (!view)
        return;
    auto *animation = new ui::AnimationView(view);
    animation->setObjectName(QStringLiteral("loadingAnimation"));
    // The animation and the text are chosen by separate flags, so all four pairings are possible.
    animation->setAnimation(loadingAnimation ? QStringLiteral("Loading") : QStringLiteral("ConnectionNotAvailable"));
    animation->setLoops(true);
    animation->setSpeed(1.0);
    m_animationView = animation;

    LumoDoruduLabel *label = textLabel();
    label->setText(Localization::shared().text(loadingText ? "Please wait while fetching data..."
                                                           : "Connection Not Available"));
    setTextColor(label, themeColor(QStringLiteral("MyWhiteColor")));
    // The label is reparented only when the view changes, so repeated shows in one view leave it
    // in place; a move takes it out of the older view.
    if (label->parentWidget() != view)
        label->setParent(view);

    const QSize side(theme::kLoadingAnimationSide, theme::kLoadingAnimationSide);
    anchor(animation, [side](const QWidget *host) { return centeredIn(host, side); });
    const int textHeight = byIdiom(theme::kLoadingTextHeightPhone, theme::kLoadingTextHeightTablet);
    // The label's frame recomputes the centred square instead of reading the animation widget. It
    // therefore tracks the host's size on its own. Its width is the label's natural width, capped
    // at the host's.
    anchor(label, [side, textHeight, label](const QWidget *host) {
        const QRect animationFrame = centeredIn(host, side);
        const int width = qMin(label->sizeHint().width(), host->width());
        return QRect((host->width() - width) / 2, animationFrame.bottom() + 1, width, textHeight);
    });
    animation->raise();
    label->raise();
    animation->show();
    label->show();
    animation->play();
}

void LottieManager::hide()
{
    if (m_animationView) {
        m_animationView->stop();
        m_animationView->hide();
        m_animationView->deleteLater();
        // Cleared at once because deleteLater runs later, so a show before then does not see the
        // old animation as current.
        m_animationView = nullptr;
    }
    if (m_textLabel) {
        m_textLabel->hide();
        // Unparented rather than deleted, so textLabel() can return it again. Without a parent it
        // also survives when its last view is destroyed.
        m_textLabel->setParent(nullptr);
    }
}

} // namespace lumo
