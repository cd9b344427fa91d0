#include "platform/ui/components/DropDown.h"

#include "platform/ui/components/OverlayLayer.h"

#include <QtWidgets/QListWidget>

#include <algorithm>

namespace lumo::ui {

DropDownAppearance &DropDown::appearance()
{
    static DropDownAppearance shared;
    return shared;
}

DropDown::DropDown(QObject *parent) : QObject(parent), m_appearance(appearance()) {}

DropDown::~DropDown()
{
    if (m_layer)
        m_layer->deleteLater();
}

void DropDown::setDataSource(const QStringList &rows)
{
    m_rows = rows;
    if (m_selected && *m_selected >= rows.size())
        m_selected.reset();
}

void DropDown::selectRow(int index)
{
    if (index >= 0 && index < m_rows.size())
        m_selected = index;
    else
        m_selected.reset();
    if (m_list)
        m_list->setCurrentRow(m_selected.value_or(-1));
}

bool DropDown::show()
{
    if (!m_anchor || !m_anchor->window())
        return false;
    hide();
    emit willShow();
    m_layer = new OverlayLayer(m_anchor);
    m_layer->setObjectName(QStringLiteral("dropDownLayer"));
    connect(m_layer, &OverlayLayer::tappedOutside, this, [this] {
        hide();
        emit cancelled();
    });

    m_list = new QListWidget(m_layer);
    m_list->setObjectName(QStringLiteral("dropDownList"));
    m_list->addItems(m_rows);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSizeHint(QSize(0, m_rowHeight));
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; border: none; border-radius: %3px; }"
                                         "QListWidget::item:selected { background: %4; color: %2; }")
                              .arg(m_appearance.backgroundColor.name(QColor::HexArgb),
                                  m_appearance.textColor.name(QColor::HexArgb))
                              .arg(m_appearance.cornerRadius)
                              .arg(m_appearance.selectionBackgroundColor.name(QColor::HexArgb)));
    if (m_selected)
        m_list->setCurrentRow(*m_selected);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });

    const QRect area = m_layer->rect();
    const QRect anchor(m_anchor->mapTo(m_anchor->window(), QPoint(0, 0)), m_anchor->size());
    const int width = std::min(area.width(), m_width > 0 ? m_width : anchor.width());
    const int wanted = m_rowHeight * std::min<int>(kMaxVisibleRows, std::max<qsizetype>(1, m_rows.size())) + 2;
    const int spaceBelow = area.bottom() - (anchor.bottom() + m_bottomOffset.y());
    const int spaceAbove = anchor.top() + m_topOffset.y();
    bool down = true;
    if (m_direction == Direction::Top)
        down = false;
    else if (m_direction == Direction::Any)
        down = spaceBelow >= wanted || spaceBelow >= spaceAbove;
    m_shownDirection = down ? Direction::Bottom : Direction::Top;
    const int height = std::max(m_rowHeight, std::min(wanted, down ? spaceBelow : spaceAbove));
    // The list's leading edge meets the anchor's: its right edge in a right-to-left layout,
    // with the offset counted toward the trailing side.
    const int offsetX = down ? m_bottomOffset.x() : m_topOffset.x();
    const int leading = m_anchor->layoutDirection() == Qt::RightToLeft ? anchor.right() + 1 - width - offsetX
                                                                       : anchor.left() + offsetX;
    const int x = std::clamp(leading, 0, std::max(0, area.width() - width));
    const int y = down ? anchor.bottom() + 1 + m_bottomOffset.y() : anchor.top() + m_topOffset.y() - height;
    m_list->setGeometry(x, y, width, height);
    m_layer->show();
    m_list->show();
    return true;
}

void DropDown::hide()
{
    if (m_layer)
        m_layer->deleteLater();
    m_layer = nullptr;
    m_list = nullptr;
}

void DropDown::choose(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_selected = index;
    const QString text = m_rows[index];
    hide();
    if (m_action)
        m_action(index, text);
}

} // namespace lumo::ui
