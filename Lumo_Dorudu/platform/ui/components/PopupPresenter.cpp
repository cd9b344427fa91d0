/*
 * Keeps one application-wide presenter that puts a form on a new OverlayLayer over the host's
 * window. place() maps a 0..1 progress onto both the layer's dim level and the form's frame.
 * display() replaces any form already shown, slides the new one in and may schedule a dismiss;
 * dismiss() slides the form back from its current progress and then deletes the layer.
 * m_generation links each scheduled dismiss to the display that made it, so a timer left over from
 * an earlier form does nothing.
 */
#include "platform/ui/components/PopupPresenter.h"

#include "platform/queue/MainQueue.h"
#include "platform/ui/components/OverlayLayer.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace lumo::ui {

PopupPresenter &PopupPresenter::shared()
{
    // Made on first use and parented to the application object, so it is deleted along with it.
    static PopupPresenter *instance = [] {
        auto *presenter = new PopupPresenter;
        presenter->setParent(QCoreApplication::instance());
        return presenter;
    }();
    return *instance;
}

void PopupPresenter::display(QWidget *content, const PopupAttributes &attributes, QWidget *host)
{
    // A null form or host is ignored: nothing is shown and no signal is emitted.
    if (!content || !host)
        return;
    if (m_layer) {
        // The newer form takes the place of the one shown.
        m_animator.stop();
        // The old form is a child of the old layer, so both are deleted together once control
        // returns to the event loop.
        m_layer->deleteLater();
        m_content = nullptr;
    }
    // Raising the generation turns the pending auto-dismiss of any replaced form into a no-op.
    const quint64 generation = ++m_generation;
    m_attributes = attributes;
    m_layer = new OverlayLayer(host);
    m_layer->setObjectName(QStringLiteral("popupLayer"));
    m_layer->setDimColor(attributes.screenBackground);
    m_content = content;
    // From here on the layer owns the form.
    content->setParent(m_layer);
    if (attributes.shadow.enabled) {
        auto *shadow = new QGraphicsDropShadowEffect(content);
        QColor color = attributes.shadow.color;
        // The opacity replaces the colour's own alpha: black with opacity 0.5 becomes
        // half-transparent black.
        color.setAlphaF(attributes.shadow.opacity);
        shadow->setColor(color);
        shadow->setBlurRadius(attributes.shadow.radius);
        shadow->setOffset(attributes.shadow.offset);
        content->setGraphicsEffect(shadow);
    }
    if (attributes.displayMode == PopupAttributes::DisplayMode::Dark)
        content->setProperty("displayMode", QStringLiteral("dark"));
    // After a window resize, the form is re-placed at its current progress so it keeps to its
    // edge.
    connect(m_layer, &OverlayLayer::resized, this, [this] { place(m_progress); });
    connect(m_layer, &OverlayLayer::tappedOutside, this, [this] {
        if (m_attributes.dismissOnTapOutside)
            dismiss();
    });
    m_layer->show();
    content->show();
    m_animator.start(attributes.animationDuration, [this](double p) { place(p); }, [this] { emit didDisplay(); });
    if (attributes.displayDuration > 0) {
        // The captured generation still matches only if no other display or dismiss has happened
        // since; the presenter is the timer's context.
        runOnMainQueueAfter(attributes.displayDuration, [this, generation] {
            if (generation == m_generation && m_content)
                dismiss();
        }, this);
    }
}

void PopupPresenter::dismiss(std::function<void()> completion)
{
    if (!m_layer) {
        if (completion)
            completion();
        return;
    }
    // Any scheduled auto-dismiss stops matching from now on.
    ++m_generation;
    QPointer<OverlayLayer> layer = m_layer;
    // The slide back starts from where the form is: a form half in (0.5) with a 0.3 s animation
    // leaves in 0.15 s, with progress going from 0.5 to 0.
    const double from = m_progress;
    m_animator.start(m_attributes.animationDuration * from, [this, from](double p) { place(from * (1.0 - p)); },
        [this, layer, completion = std::move(completion)] {
            if (layer)
                layer->deleteLater(); // the form goes with it
            // The fields are cleared only if no newer display has replaced the layer in the
            // meantime; otherwise the newer form keeps its place.
            if (layer == m_layer) {
                m_layer = nullptr;
                m_content = nullptr;
            }
            emit didDismiss();
            if (completion)
                completion();
        });
}

void PopupPresenter::setBottomOffset(int offset)
{
    // Negative offsets count as 0.
    m_bottomOffset = std::max(0, offset);
    if (m_content)
        place(m_progress);
}

QRect PopupPresenter::frameFor(double progress) const
{
    const QRect area = m_layer->rect();
    // A 0.8 ratio on a 500-wide layer gives 400, clamped to between 1 and the layer's width; x is
    // then 50.
    const int width = std::clamp(static_cast<int>(area.width() * m_attributes.widthRatio), 1, area.width());
    // Uses the form's height for that width when it has one, otherwise its size hint, and never
    // more than the layer's height.
    const int height = std::min(area.height(),
        m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : m_content->sizeHint().height());
    const int x = (area.width() - width) / 2;
    switch (m_attributes.position) {
    case PopupAttributes::Position::Top:
        // At progress 0 the form sits just above the layer (y = -height); at 1 its top is at 0.
        return {x, static_cast<int>(-height + height * progress), width, height};
    case PopupAttributes::Position::Center:
        // A centred form does not move; only the dim fades with progress.
        return {x, (area.height() - height) / 2, width, height};
    case PopupAttributes::Position::Bottom:
        break;
    }
    // With a layer height of 800, a form of 200 and an offset of 100, the shown y is 500; progress
    // 0 gives 800 (just below the layer) and 0.5 gives 650.
    const int shown = area.height() - height - m_bottomOffset;
    return {x, static_cast<int>(area.height() + (shown - area.height()) * progress), width, height};
}

void PopupPresenter::place(double progress)
{
    m_progress = progress;
    if (!m_layer || !m_content)
        return;
    // The dim follows progress, so the background fades in step with the slide.
    m_layer->setDimLevel(progress);
    m_content->setGeometry(frameFor(progress));
}

} // namespace lumo::ui
