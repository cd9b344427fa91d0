#include "platform/ui/lists/TableView.h"

#include <algorithm>

namespace lumo::ui {

namespace {
int naturalHeight(const QWidget *view)
{
    if (!view)
        return 0;
    return view->height() > 0 && view->testAttribute(Qt::WA_Resized) ? view->height()
                                                                       : std::max(0, view->sizeHint().height());
}
} // namespace

TableView::TableView(QWidget *parent)
    : ListScrollView(parent)
{
    setObjectName(QStringLiteral("tableView"));
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    reloadData();
}

TableViewDataSource *TableView::dataSource() const { return m_dataSource; }

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate = delegate;
    reloadData();
}

TableViewDelegate *TableView::delegate() const { return m_delegate; }

void TableView::detach()
{
    m_dataSource = nullptr;
    m_delegate = nullptr;
    reloadData();
}

int TableView::rowHeight() const { return m_rowHeight; }

void TableView::setRowHeight(int height)
{
    m_rowHeight = std::max(0, height);
    reloadData();
}

void TableView::setTableHeaderView(QWidget *view)
{
    if (m_header && m_header != view)
        m_header->deleteLater();
    m_header = view;
    if (view)
        view->setParent(viewport());
    reloadData();
}

QWidget *TableView::tableHeaderView() const { return m_header; }

void TableView::setTableFooterView(QWidget *view)
{
    if (m_footer && m_footer != view)
        m_footer->deleteLater();
    m_footer = view;
    if (view)
        view->setParent(viewport());
    reloadData();
}

QWidget *TableView::tableFooterView() const { return m_footer; }

TableViewCell *TableView::dequeueReusableCell(const QString &identifier, const IndexPath &)
{
    ReusableCell *cell = ListScrollView::dequeueReusableCell(identifier);
    if (!cell) {
        // Unregistered identifier (already reported): an empty cell that is dropped once off screen.
        auto *blank = new TableViewCell(viewport());
        blank->hide();
        return blank;
    }
    if (auto *row = qobject_cast<TableViewCell *>(cell))
        return row;
    // A factory that made another kind of cell: keep the list working with a plain row.
    qWarning("TableView: cell registered under \"%s\" is not a TableViewCell", qPrintable(identifier));
    cell->deleteLater();
    auto *row = new TableViewCell(viewport());
    row->hide();
    return row;
}

int TableView::numberOfSections() const { return numberOfSectionsLaidOut(); }

int TableView::numberOfRows(int section) const { return numberOfItemsLaidOut(section); }

TableViewCell *TableView::cellForRow(const IndexPath &path) const
{
    return qobject_cast<TableViewCell *>(cellForItem(path));
}

QSize TableView::buildLayout(std::vector<Element> &elements, const QSize &viewport)
{
    const int width = viewport.width();
    int y = 0;
    if (const int h = naturalHeight(m_header); m_header && h > 0) {
        elements.push_back({ElementKind::ListHeader, {-1, 0}, QRect(0, y, width, h)});
        y += h;
    }
    const int sections = m_dataSource ? std::max(0, m_dataSource->numberOfSections(this)) : 0;
    for (int s = 0; s < sections; ++s) {
        if (const int h = m_delegate ? m_delegate->heightForHeader(this, s) : 0; h > 0) {
            elements.push_back({ElementKind::SectionHeader, {s, 0}, QRect(0, y, width, h)});
            y += h;
        }
        const int rows = std::max(0, m_dataSource->numberOfRows(this, s));
        elements.reserve(elements.size() + size_t(rows));
        for (int r = 0; r < rows; ++r) {
            int h = m_delegate ? m_delegate->heightForRow(this, {s, r}) : -1;
            if (h < 0)
                h = m_rowHeight;
            // A zero-height row still exists (it can be selected in code) but is never shown.
            elements.push_back({ElementKind::Cell, {s, r}, QRect(0, y, width, h)});
            y += h;
        }
        if (const int h = m_delegate ? m_delegate->heightForFooter(this, s) : 0; h > 0) {
            elements.push_back({ElementKind::SectionFooter, {s, 0}, QRect(0, y, width, h)});
            y += h;
        }
    }
    if (const int h = naturalHeight(m_footer); m_footer && h > 0) {
        elements.push_back({ElementKind::ListFooter, {-1, 0}, QRect(0, y, width, h)});
        y += h;
    }
    return {width, y};
}

ReusableCell *TableView::provideCell(const IndexPath &path)
{
    return m_dataSource ? m_dataSource->cellForRow(this, path) : nullptr;
}

QWidget *TableView::provideSupplementary(ElementKind kind, int section)
{
    switch (kind) {
    case ElementKind::ListHeader:
        return m_header;
    case ElementKind::ListFooter:
        return m_footer;
    case ElementKind::SectionHeader:
        return m_delegate ? m_delegate->viewForHeader(this, section) : nullptr;
    case ElementKind::SectionFooter:
        return m_delegate ? m_delegate->viewForFooter(this, section) : nullptr;
    case ElementKind::Cell:
        break;
    }
    return nullptr;
}

void TableView::willDisplayCell(ReusableCell *cell, const IndexPath &path)
{
    if (m_delegate)
        m_delegate->willDisplayCell(this, qobject_cast<TableViewCell *>(cell), path);
}

void TableView::didEndDisplayingCell(ReusableCell *cell, const IndexPath &path)
{
    if (m_delegate)
        m_delegate->didEndDisplayingCell(this, qobject_cast<TableViewCell *>(cell), path);
}

void TableView::didSelectItem(const IndexPath &path)
{
    if (m_delegate)
        m_delegate->didSelectRow(this, path);
}

void TableView::didDeselectItem(const IndexPath &path)
{
    if (m_delegate)
        m_delegate->didDeselectRow(this, path);
}

} // namespace lumo::ui
