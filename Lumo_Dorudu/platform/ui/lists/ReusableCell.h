#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace lumo::ui {

/// A cell of a table or collection. Cells are made by the factory registered for their reuse
/// identifier and handed out again for other rows once they scroll off screen, so a subclass must
/// forget its row-specific state in prepareForReuse().
class ReusableCell : public QWidget {
    Q_OBJECT

public:
    explicit ReusableCell(QWidget *parent = nullptr);

    /// The identifier the cell was registered and dequeued under; empty for a cell made by hand.
    QString reuseIdentifier() const;

    /// Called when the cell is handed out again, before the data source configures it for its new
    /// row: clear images, texts and pending loads that belong to the earlier row. The base resets
    /// the selection and highlight.
    virtual void prepareForReuse();

    bool isSelected() const;
    /// Selection as shown by the list; subclasses restyle themselves on it.
    virtual void setSelected(bool selected);
    bool isHighlighted() const;
    virtual void setHighlighted(bool highlighted);

    /// Where subclasses put their sub-views (the cell itself; kept for the phone's naming).
    QWidget *contentView() { return this; }

private:
    friend class ListScrollView;
    QString m_reuseIdentifier;
    bool m_selected = false;
    bool m_highlighted = false;
};

/// A row of a TableView.
class TableViewCell : public ReusableCell {
    Q_OBJECT

public:
    using ReusableCell::ReusableCell;
};

/// An item of a CollectionView.
class CollectionViewCell : public ReusableCell {
    Q_OBJECT

public:
    using ReusableCell::ReusableCell;
};

} // namespace lumo::ui
