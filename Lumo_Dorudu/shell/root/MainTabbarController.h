#pragma once

#include "platform/ui/core/TabBarController.h"

#include <QtCore/QEvent>
#include <QtCore/QMargins>
#include <QtCore/QPointer>

class QWidget;

namespace lumo {

/// The root of everything the viewer sees: five tabs built hidden, reordered half a second later
/// so that home sits in the middle under an orange rhombus that selects it.
class MainTabbarController : public ui::TabBarController {
    Q_OBJECT

public:
    /// Index of the home tab once reordered, which the rhombus selects.
    static constexpr int kHomeIndex = 2;
    /// Delay of the reorder after the tabs are built.
    static constexpr double kReorderDelay = 0.5;
    /// Rhombus side as a multiple of the middle item's height.
    static constexpr double kDiamondScalePhone = 1.1;
    static constexpr double kDiamondScaleTablet = 1.3;
    /// Top image inset of every item on a phone, once reordered (none on a tablet).
    static constexpr int kItemImageTopInsetPhone = 8;

    explicit MainTabbarController(QObject *parent = nullptr);
    ~MainTabbarController() override;

    /// The rhombus over the middle item; on screen from the reorder on, with the bar.
    QWidget *dimondView() const { return m_dimondView; }
    /// Whether the rhombus has been put over the middle item.
    bool isDiamondPlaced() const { return m_diamondPlaced; }
    /// Whether the rhombus has its rounded rhombus mask (a turn after it is placed).
    bool isDiamondMasked() const { return m_diamondMasked; }
    /// The image insets the items were given by the reorder (none before it).
    QMargins itemImageInsets() const { return m_itemInsets; }

    /// The rhombus's tap: selects home on the root tab bar controller.
    void handleSelectedHomeViewController();

    /// Something of type `type` happened to the bar: the rhombus and item insets follow it.
    void barChanged(QEvent::Type type);

protected:
    void viewDidLoad() override;

private:
    void reorder();
    void placeDiamond();
    void updateDiamondFrame();
    void applyItemInsets();

    QPointer<QWidget> m_dimondView;
    QPointer<ui::ViewController> m_homeContainer;
    QPointer<ui::ViewController> m_films;
    bool m_diamondPlaced = false;
    bool m_diamondMasked = false;
    double m_diamondScale = kDiamondScalePhone;
    QMargins m_itemInsets;
};

} // namespace lumo
