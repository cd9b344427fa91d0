#include "platform/ui/lists/ReusableCell.h"

namespace lumo::ui {

ReusableCell::ReusableCell(QWidget *parent)
    : QWidget(parent)
{
}

QString ReusableCell::reuseIdentifier() const { return m_reuseIdentifier; }

void ReusableCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
}

bool ReusableCell::isSelected() const { return m_selected; }

void ReusableCell::setSelected(bool selected) { m_selected = selected; }

bool ReusableCell::isHighlighted() const { return m_highlighted; }

void ReusableCell::setHighlighted(bool highlighted) { m_highlighted = highlighted; }

} // namespace lumo::ui
