/*
 * Shows a row of checkable PlainToolButtons, one per TabBarItem, whose checked state, icon and
 * title colour all follow m_selected through refreshStates. setItems rebuilds every button from
 * scratch. Clicks only report an index through itemTapped and leave the selection unchanged, so
 * the owner must call setSelectedIndex. Opacity goes through a QGraphicsOpacityEffect created on
 * first use.
 */
#include "platform/ui/core/TabBar.h"

#include "platform/ui/core/PlainToolButton.h"

#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace lumo::ui {

TabBar::TabBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabBar"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
}

QSize TabBar::sizeHint() const { return {QWidget::sizeHint().width(), kHeight}; }

void TabBar::setItems(const QList<TabBarItem> &items)
{
    for (QToolButton *b : std::as_const(m_buttons)) {
        m_row->removeWidget(b);
        b->hide();
        // deleteLater rather than delete, so a button whose clicked handler led to this rebuild is
        // not destroyed inside its own signal.
        b->deleteLater();
    }
    m_buttons.clear();
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        // No style panel behind a selected, hovered or pressed tab: the bar's colour and the
        // items' tints and images are the whole look.
        auto *b = new PlainToolButton(this);
        // Unnamed items get tabBarItem0, tabBarItem1 and so on by position.
        b->setObjectName(items[i].objectName.isEmpty() ? QStringLiteral("tabBarItem%1").arg(i) : items[i].objectName);
        b->setText(items[i].title);
        b->setCheckable(true);
        b->setIconSize(QSize(26, 26));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setToolButtonStyle(items[i].title.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        connect(b, &QToolButton::clicked, this, [this, b] {
            // The index is looked up at click time; a button already dropped from m_buttons gets
            // -1 and emits nothing.
            const int index = m_buttons.indexOf(b);
            refreshStates(); // a click toggles the checked state; the controller decides the selection
            if (index >= 0)
                emit itemTapped(index);
        });
        m_row->addWidget(b, 1);
        b->show(); // a layout would only show it on the next event-loop turn
        m_buttons.append(b);
    }
    // When the list shrinks the selection clamps to the last tab (selected 4 with 3 new items
    // becomes 2), and an empty list gives -1.
    if (m_selected >= m_buttons.size())
        m_selected = m_buttons.isEmpty() ? -1 : int(m_buttons.size()) - 1;
    // Activating now gives the buttons real geometry before the event loop lays them out, so
    // itemFrame is right at once.
    m_row->activate();
    refreshStates();
}

int TabBar::count() const { return int(m_buttons.size()); }

void TabBar::setSelectedIndex(int index)
{
    m_selected = (index >= 0 && index < m_buttons.size()) ? index : -1;
    refreshStates();
}

int TabBar::selectedIndex() const { return m_selected; }

QToolButton *TabBar::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

QRect TabBar::itemFrame(int index) const
{
    QToolButton *b = button(index);
    if (!b)
        return {};
    m_row->activate();
    return b->geometry();
}

void TabBar::setAlpha(double alpha)
{
    const double previous = m_alpha;
    // Out-of-range values clamp first, so setAlpha(1.5) when already at 1 emits nothing.
    m_alpha = std::clamp(alpha, 0.0, 1.0);
    if (!m_opacity) {
        m_opacity = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_opacity);
    }
    m_opacity->setOpacity(m_alpha);
    // A full-opacity effect would only cost an offscreen pass per paint.
    m_opacity->setEnabled(m_alpha < 1.0);
    if (m_alpha != previous)
        emit alphaChanged(m_alpha);
}

double TabBar::alpha() const { return m_alpha; }

void TabBar::setTintColors(const QColor &selected, const QColor &normal)
{
    m_selectedTint = selected;
    m_normalTint = normal;
    refreshStates();
}

void TabBar::refreshStates()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        QToolButton *b = m_buttons[i];
        const bool on = i == m_selected;
        b->setChecked(on);
        const TabBarItem &item = m_items[i];
        b->setIcon(on && !item.selectedImage.isNull() ? item.selectedImage : item.image);
        const QColor tint = on ? m_selectedTint : m_normalTint;
        // An invalid tint leaves the palette untouched, so a colour set earlier stays on the
        // button.
        if (tint.isValid()) {
            QPalette p = b->palette();
            p.setColor(QPalette::ButtonText, tint);
            b->setPalette(p);
        }
    }
}

} // namespace lumo::ui
