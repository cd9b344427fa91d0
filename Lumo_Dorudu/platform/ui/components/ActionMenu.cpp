/*
 * A pop-up list of action buttons placed next to a source view. The constructor builds one flat
 * button per action and hides the menu. present() reparents it into a new OverlayLayer, positions
 * it and fades it in. choose() and dismiss() fade it out, hide it and schedule the layer for
 * deletion, which deletes the menu as its child. m_presented blocks a second present or dismiss,
 * and m_chosen lets only the first choice through.
 */
#include "platform/ui/components/ActionMenu.h"

#include "platform/ui/components/ComponentStyle.h"
#include "platform/ui/components/OverlayLayer.h"

#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace lumo::ui {

ActionMenu::ActionMenu(QList<MenuAction> actions, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("actionMenu"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#actionMenu { background: %1; border-radius: %2px; }")
                      .arg(style::css(style::kMenuBackground))
                      .arg(style::kMenuCornerRadius));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    // Each button captures its own index i, so a click reaches choose(i); the object name carries
    // the same index.
    for (int i = 0; i < m_actions.size(); ++i) {
        const MenuAction &action = m_actions[i];
        auto *button = new QPushButton(action.image, action.title, this);
        button->setObjectName(QStringLiteral("menuAction%1").arg(i));
        button->setFixedHeight(kRowHeight);
        button->setFocusPolicy(Qt::NoFocus);
        // HexArgb keeps the alpha of a translucent title colour in the style sheet.
        const QColor color = action.color.isValid() ? action.color : style::kMenuDefaultText;
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                                             " text-align: left; padding: 0 16px; }"
                                             "QPushButton:pressed { background: %2; }")
                                  .arg(color.name(QColor::HexArgb), style::css(style::kMenuPressed)));
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
    hide();
}

QPushButton *ActionMenu::button(int index) const
{
    // QList::value returns nullptr for an index out of range.
    return m_buttons.value(index);
}

void ActionMenu::present(QWidget *sourceView, bool animated)
{
    // A null source view, or a menu already shown, leaves everything as it is.
    if (!sourceView || m_presented)
        return;
    m_layer = new OverlayLayer(sourceView);
    m_layer->setObjectName(QStringLiteral("actionMenuLayer"));
    setParent(m_layer);
    connect(m_layer, &OverlayLayer::tappedOutside, this, [this] { dismiss(); });

    const QRect area = m_layer->rect();
    const QRect anchor(sourceView->mapTo(sourceView->window(), QPoint(0, 0)), sourceView->size());
    // For example, a 400 px wide area and a 120 px size hint give max(160, 120) = 160, then
    // min(384, 160) = 160.
    const int width = std::min(area.width() - 16, std::max(kMinWidth, sizeHint().width()));
    // Three actions give 44 × 3 + 8 = 140 px, capped at the area's height less 16.
    const int height = std::min(area.height() - 16, kRowHeight * static_cast<int>(m_actions.size()) + 8);
    // With an anchor bottom of 500, a height of 140 and an area bottom of 599, 500 + 140 + 8 = 648
    // is too low, so the menu goes above at max(8, top − 144).
    const bool below = anchor.bottom() + height + 8 <= area.bottom();
    const int y = below ? anchor.bottom() + 4 : std::max(8, anchor.top() - 4 - height);
    // Keep the menu's leading edge at the anchor's, inside the window.
    const int preferredX = layoutDirection() == Qt::RightToLeft ? anchor.right() - width : anchor.left();
    const int x = std::clamp(preferredX, 8, area.right() - 8 - width);
    setGeometry(x, y, width, height);

    m_presented = true;
    m_layer->show();
    show();
    // A fresh opacity effect is made for each fade; the finish callback removes it so the settled
    // menu paints without it. When animated is false the duration is zero.
    auto *fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(fade);
    m_animator.start(animated ? kAnimationDuration : 0, [fade](double p) { fade->setOpacity(p); },
        [this] { setGraphicsEffect(nullptr); });
}

void ActionMenu::choose(int index)
{
    if (m_chosen || !m_presented)
        return;
    m_chosen = true;
    // The handler is copied out before the signal and dismiss(), and it runs after closing has
    // begun, while the menu still exists.
    auto handler = m_actions[index].handler;
    emit selected(index);
    dismiss();
    if (handler)
        handler();
}

void ActionMenu::dismiss(bool animated)
{
    if (!m_presented)
        return;
    m_presented = false;
    // Setting m_chosen also makes clicks during the fade-out do nothing.
    m_chosen = true;
    auto *fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(fade);
    // When the fade ends the menu hides and reports dismissed. The QPointer is null if the layer
    // is already gone; otherwise its deferred deletion also takes the menu.
    m_animator.start(animated ? kAnimationDuration : 0, [fade](double p) { fade->setOpacity(1.0 - p); }, [this] {
        hide();
        emit dismissed();
        if (m_layer)
            m_layer->deleteLater();
    });
}

} // namespace lumo::ui
