#pragma once

#include "platform/ui/lists/ListScrollView.h"

namespace lumo::ui {

class TableView;

/// What a table shows. Cells come from TableView::dequeueReusableCell().
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView *) { return 1; }
    virtual int numberOfRows(TableView *table, int section) = 0;
    virtual TableViewCell *cellForRow(TableView *table, const IndexPath &path) = 0;
};

/// Sizes, section decorations and selection of a table. Every method has a default.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    /// A negative height means the table's rowHeight().
    virtual int heightForRow(TableView *, const IndexPath &) { return -1; }
    virtual int heightForHeader(TableView *, int) { return 0; }
    virtual int heightForFooter(TableView *, int) { return 0; }
    /// The table owns the returned view; it is asked again after a reload.
    virtual QWidget *viewForHeader(TableView *, int) { return nullptr; }
    virtual QWidget *viewForFooter(TableView *, int) { return nullptr; }
    virtual void willDisplayCell(TableView *, TableViewCell *, const IndexPath &) {}
    virtual void didEndDisplayingCell(TableView *, TableViewCell *, const IndexPath &) {}
    virtual void didSelectRow(TableView *, const IndexPath &) {}
    virtual void didDeselectRow(TableView *, const IndexPath &) {}
};

/// A vertical list of rows in sections, with optional section headers and footers and a header
/// and footer view for the whole table. Rows span the table's width.
class TableView : public ListScrollView {
    Q_OBJECT

public:
    static constexpr int kDefaultRowHeight = 44;

    explicit TableView(QWidget *parent = nullptr);
    ~TableView() override;

    /// Neither is owned; both must outlive the table or be cleared first.
    void setDataSource(TableViewDataSource *dataSource);
    TableViewDataSource *dataSource() const;
    void setDelegate(TableViewDelegate *delegate);
    TableViewDelegate *delegate() const;
    /// Forgets both at once without calling either: for an owner that is partly destroyed already,
    /// where clearing one at a time would reload through the other.
    void detach();

    int rowHeight() const;
    void setRowHeight(int height);

    /// A view above the first section (taking ownership); its height is its current height, or its
    /// size hint's when it has none.
    void setTableHeaderView(QWidget *view);
    QWidget *tableHeaderView() const;
    void setTableFooterView(QWidget *view);
    QWidget *tableFooterView() const;

    TableViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &path);
    using ListScrollView::dequeueReusableCell;

    int numberOfSections() const;
    int numberOfRows(int section) const;
    TableViewCell *cellForRow(const IndexPath &path) const;
    QList<IndexPath> indexPathsForVisibleRows() const { return indexPathsForVisibleItems(); }
    QRect rectForRow(const IndexPath &path) const { return rectForItem(path); }
    void reloadRows(const QList<IndexPath> &paths) { reloadItems(paths); }
    void insertRows(const QList<IndexPath> &paths) { insertItems(paths); }
    void deleteRows(const QList<IndexPath> &paths) { deleteItems(paths); }
    void selectRow(const IndexPath &path, bool animated, ScrollPosition position = ScrollPosition::None)
    {
        selectItem(path, animated, position);
    }
    void deselectRow(const IndexPath &path, bool animated) { deselectItem(path, animated); }
    void scrollToRow(const IndexPath &path, ScrollPosition position, bool animated) { scrollToItem(path, position, animated); }

protected:
    QSize buildLayout(std::vector<Element> &elements, const QSize &viewport) override;
    ReusableCell *provideCell(const IndexPath &path) override;
    QWidget *provideSupplementary(ElementKind kind, int section) override;
    void willDisplayCell(ReusableCell *cell, const IndexPath &path) override;
    void didEndDisplayingCell(ReusableCell *cell, const IndexPath &path) override;
    void didSelectItem(const IndexPath &path) override;
    void didDeselectItem(const IndexPath &path) override;

private:
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    int m_rowHeight = kDefaultRowHeight;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_footer;
};

} // namespace lumo::ui
