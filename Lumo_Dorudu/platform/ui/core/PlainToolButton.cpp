#include "platform/ui/core/PlainToolButton.h"

#include <QtWidgets/QStyleOptionToolButton>
#include <QtWidgets/QStylePainter>

namespace lumo::ui {

PlainToolButton::PlainToolButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void PlainToolButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Without these states an auto-raised tool button has no panel in any style: only the label
    // (and the checked icon, through the icon's own On state, which the item images give).
    const bool down = option.state & QStyle::State_Sunken;
    option.state &= ~(QStyle::State_On | QStyle::State_Sunken | QStyle::State_MouseOver | QStyle::State_Raised
                      | QStyle::State_HasFocus);
    option.state |= QStyle::State_AutoRaise;
    option.activeSubControls = QStyle::SC_None;
    if (down)
        painter.setOpacity(kPressedOpacity);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

} // namespace lumo::ui
