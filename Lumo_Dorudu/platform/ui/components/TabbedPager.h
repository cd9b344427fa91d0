#pragma once

#include "platform/ui/core/ViewController.h"

#include <QtCore/QHash>
#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QPushButton;
class QHBoxLayout;

namespace lumo::ui {

/// Look of the pager's button bar.
struct PagerBarSettings {
    /// Drawn behind the buttons (filled in by the owner; the pager takes ownership).
    QWidget *backgroundView = nullptr;
    /// Space around the bar inside the pager's view; pages start below the bar and its bottom margin.
    QMargins margins;
    QColor backgroundColor = Qt::transparent;
    int height = 44;
    int cornerRadius = 0;
    QMargins contentInset;
    int interButtonSpacing = 0;
    /// Buttons as wide as their titles; otherwise they share the bar equally.
    bool intrinsicButtonWidths = false;
    bool showsIndicator = true;
    QColor indicatorColor = Qt::white;
    int indicatorHeight = 2;
};

/// Look of one bar button.
struct PagerButtonSettings {
    QColor tintColor = QColor(255, 255, 255, 153);
    QColor selectedTintColor = Qt::white;
    QColor backgroundColor = Qt::transparent;
    QFont font;
    QMargins contentInset = QMargins(8, 0, 8, 0);
    Qt::Alignment verticalAlignment = Qt::AlignVCenter;
    /// Zero keeps the width or height the bar gives.
    int fixedWidth = 0;
    int fixedHeight = 0;
};

/// A pager of screens under a bar of titled buttons (the downloads, requests, season and live-TV
/// pagers). Each page's title is its button's text. Only the current page is shown and gets the
/// appearance calls; switching snaps to the new page. Buttons are named "pagerButton0", ...
class TabbedPager : public ViewController {
    Q_OBJECT

public:
    explicit TabbedPager(QObject *parent = nullptr);

    /// Replaces the pages (taking ownership) and shows the first.
    void setPages(const QList<ViewController *> &pages);
    QList<ViewController *> pages() const;
    int currentIndex() const { return m_current; }
    ViewController *currentPage() const;
    void moveToPage(int index);

    PagerBarSettings &barSettings() { return m_bar; }
    /// Settings applied to every button; per-button settings override them.
    PagerButtonSettings &buttonSettings() { return m_button; }
    void setButtonSettings(int index, const PagerButtonSettings &settings);
    /// Re-applies the settings after they were changed.
    void reloadBar();

    QWidget *buttonBar() const { return m_barView; }
    QPushButton *button(int index) const;

signals:
    void currentIndexChanged(int index);

protected:
    QWidget *loadView() override;
    QList<ViewController *> childrenForAppearance() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildBar();
    void styleButtons();
    void layoutViews();
    void showCurrent(ViewController *previous);
    PagerButtonSettings settingsFor(int index) const;

    QList<QPointer<ViewController>> m_pages;
    QHash<int, PagerButtonSettings> m_perButton;
    PagerBarSettings m_bar;
    PagerButtonSettings m_button;
    int m_current = -1;
    QPointer<QWidget> m_root;
    QWidget *m_barView = nullptr;
    QWidget *m_indicator = nullptr;
    QList<QPushButton *> m_buttons;
};

} // namespace lumo::ui
