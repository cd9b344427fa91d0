#pragma once

#include "platform/ui/core/ViewController.h"

#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace lumo::ui {

/// The bar across the top of a navigation controller: back button, left items, title, right items.
class NavigationBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 44;

    /// What every navigation bar made from now on looks like (the appearance proxy): the
    /// background colour, when one is set.
    struct Appearance {
        std::optional<QColor> backgroundColor;
        /// Drawn pointing left; bars laid out right to left show it mirrored.
        std::optional<QIcon> backIndicatorImage;
    };
    static Appearance &appearance();

    explicit NavigationBar(QWidget *parent = nullptr);
    /// Takes `look` (bars that exist already keep theirs until told).
    void applyAppearance(const Appearance &look);

    /// Shows what `item` (the top controller) asks for; `showBack` when there is a screen to go back to.
    void showItem(const ViewController *item, bool showBack);

    QString title() const;
    QToolButton *backButton() const;

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

signals:
    void backTapped();

private:
    void fill(QHBoxLayout *layout, const QList<BarButtonItem> &items);

    void showBackIndicator();

    QToolButton *m_back;
    QIcon m_backIndicator;
    QLabel *m_title;
    QHBoxLayout *m_left;
    QHBoxLayout *m_right;
};

} // namespace lumo::ui
