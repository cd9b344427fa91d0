#pragma once

#include "platform/ui/components/OverlayLayer.h"
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QListWidget;

namespace lumo::ui {

/// Colours and shape of drop-down lists.
struct DropDownAppearance {
    QColor textColor = Qt::black;
    QColor backgroundColor = Qt::white;
    QColor selectionBackgroundColor = QColor(0xd8, 0xd8, 0xd8);
    int cornerRadius = 2;
};

/// A list of texts that opens under (or over) an anchor view; choosing a row closes it and calls
/// the selection action. The list widget is named "dropDownList" for screen tests.
class DropDown : public QObject {
    Q_OBJECT

public:
    enum class Direction { Any, Bottom, Top };

    /// The appearance every drop-down made from now on starts with; changing it leaves
    /// drop-downs made earlier as they are.
    static DropDownAppearance &appearance();

    explicit DropDown(QObject *parent = nullptr);
    ~DropDown() override;

    DropDownAppearance &ownAppearance() { return m_appearance; }

    void setAnchorView(QWidget *anchor) { m_anchor = anchor; }
    QWidget *anchorView() const { return m_anchor; }
    /// Offset of the list's top-left from the anchor's bottom-left when it opens downwards.
    void setBottomOffset(QPoint offset) { m_bottomOffset = offset; }
    /// Offset of the list's top-left from the anchor's top-left when it opens upwards.
    void setTopOffset(QPoint offset) { m_topOffset = offset; }
    void setRowHeight(int height) { m_rowHeight = height; }
    int rowHeight() const { return m_rowHeight; }
    /// The list's width; the anchor's width when not set.
    void setWidth(int width) { m_width = width; }
    void setDirection(Direction direction) { m_direction = direction; }
    void setDataSource(const QStringList &rows);
    QStringList dataSource() const { return m_rows; }
    void setSelectionAction(std::function<void(int index, const QString &text)> action) { m_action = std::move(action); }

    /// Marks `index` as chosen without calling the selection action.
    void selectRow(int index);
    std::optional<int> indexForSelectedRow() const { return m_selected; }

    /// Opens the list; false when there is no anchor view.
    bool show();
    void hide();
    bool isShown() const { return m_layer != nullptr; }
    /// The direction the open list took.
    Direction shownDirection() const { return m_shownDirection; }

    /// Rows shown at most before the list scrolls.
    static constexpr int kMaxVisibleRows = 6;

signals:
    void willShow();
    void cancelled();

private:
    void choose(int index);

    DropDownAppearance m_appearance;
    QPointer<QWidget> m_anchor;
    QPoint m_bottomOffset;
    QPoint m_topOffset;
    int m_rowHeight = 44;
    int m_width = 0;
    Direction m_direction = Direction::Any;
    Direction m_shownDirection = Direction::Bottom;
    QStringList m_rows;
    std::function<void(int, const QString &)> m_action;
    std::optional<int> m_selected;
    QPointer<OverlayLayer> m_layer;
    QListWidget *m_list = nullptr;
};

} // namespace lumo::ui
