#pragma once

#include "platform/ui/core/ViewController.h"

#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QToolButton;

namespace lumo::ui {

/// The row of tab buttons along the bottom of a tab bar controller.
class TabBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 49;

    explicit TabBar(QWidget *parent = nullptr);

    void setItems(const QList<TabBarItem> &items);
    int count() const;
    void setSelectedIndex(int index);
    int selectedIndex() const;
    /// The button of tab `index`, or nullptr.
    QToolButton *button(int index) const;
    /// Frame of tab `index` in this bar's coordinates (empty when out of range).
    QRect itemFrame(int index) const;

    /// Opacity from 0 (invisible) to 1, like a view's alpha; the bar still takes taps at any alpha.
    void setAlpha(double alpha);
    double alpha() const;

    /// Colour of the selected item's title, and of the others.
    void setTintColors(const QColor &selected, const QColor &normal);

    QSize sizeHint() const override;

signals:
    void itemTapped(int index);
    /// The alpha has changed (fades are a series of these).
    void alphaChanged(double alpha);

private:
    void refreshStates();

    QHBoxLayout *m_row;
    QList<QToolButton *> m_buttons;
    QList<TabBarItem> m_items;
    int m_selected = -1;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    double m_alpha = 1.0;
    QColor m_selectedTint;
    QColor m_normalTint;
};

} // namespace lumo::ui
