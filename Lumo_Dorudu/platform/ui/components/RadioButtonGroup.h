#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

class QBoxLayout;

namespace lumo::ui {

/// Colours of a radio button: the ring and dot, and the title, in each state.
struct RadioButtonAppearance {
    QColor selectedIndicatorColor = QColor(0x0a, 0x84, 0xff);
    QColor unselectedIndicatorColor = QColor(0x8e, 0x8e, 0x93);
    QColor selectedTitleColor = Qt::black;
    QColor unselectedTitleColor = Qt::black;
    QColor backgroundColor = Qt::transparent;
};

/// One radio button: a ring (with a dot when selected) on the leading side and an optional title.
/// A tap selects it; a tap on a selected button unselects it only when deselection is allowed.
/// Owners that decide the selection themselves (groups, choosers) set selection explicitly.
class RadioButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit RadioButton(const QString &title = QString(), QWidget *parent = nullptr);

    bool isSelected() const { return isChecked(); }
    /// Changes the state without emitting `tapped`.
    void setSelected(bool selected);

    bool allowsDeselection() const { return m_allowsDeselection; }
    void setAllowsDeselection(bool allows) { m_allowsDeselection = allows; }

    const RadioButtonAppearance &appearance() const { return m_appearance; }
    void setAppearance(const RadioButtonAppearance &appearance);

    /// Hides the title (a bare ring, for rows that show their own label).
    void setTitleHidden(bool hidden);
    bool isTitleHidden() const { return m_titleHidden; }

    /// Diameter of the ring.
    static constexpr int kIndicatorSize = 22;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// A viewer's tap, after the state it caused (which may be no change).
    void tapped(RadioButton *button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;
    bool hitButton(const QPoint &pos) const override;

private:
    RadioButtonAppearance m_appearance;
    bool m_allowsDeselection = false;
    bool m_titleHidden = false;
};

/// Radio buttons of which at most one is selected, laid out in a column or a row with separator
/// lines between them. A viewer's tap selects the tapped item and emits `valueChanged`; a tap on
/// the selected item keeps it selected unless deselection is allowed, in which case the group is
/// left with no selection (-1). Setting the index from code emits nothing.
class RadioButtonGroup : public QWidget {
    Q_OBJECT

public:
    explicit RadioButtonGroup(const QStringList &titles = {}, QWidget *parent = nullptr);

    /// Replaces the items; nothing is selected afterwards.
    void setTitles(const QStringList &titles);
    QStringList titles() const;
    int count() const { return static_cast<int>(m_buttons.size()); }
    RadioButton *button(int index) const;

    /// The selected item, or -1.
    int selectedIndex() const { return m_selected; }
    /// Selects `index`; any value outside the items clears the selection.
    void setSelectedIndex(int index);

    void setVertical(bool vertical);
    bool isVertical() const { return m_vertical; }
    void setButtonHeight(int height);
    int buttonHeight() const { return m_buttonHeight; }
    void setAllowsDeselection(bool allows);
    bool allowsDeselection() const { return m_allowsDeselection; }
    void setAppearance(const RadioButtonAppearance &appearance);
    const RadioButtonAppearance &appearance() const { return m_appearance; }
    void setSeparatorColor(const QColor &color);
    QColor separatorColor() const { return m_separatorColor; }

signals:
    /// A viewer changed the selection; the new index (-1 after a deselection).
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onTapped(RadioButton *button);
    void rebuildLayout();

    QList<RadioButton *> m_buttons;
    QBoxLayout *m_layout;
    RadioButtonAppearance m_appearance;
    QColor m_separatorColor = Qt::transparent;
    int m_selected = -1;
    int m_buttonHeight = 40;
    bool m_vertical = true;
    bool m_allowsDeselection = false;
};

} // namespace lumo::ui
