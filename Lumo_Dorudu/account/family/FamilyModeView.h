#pragma once

#include <QtWidgets/QWidget>

namespace lumo {

class LumoDoruduBoldLabel;

namespace ui {
class Switch;
}

/// Defaults key of family mode: scenes a title marks for cutting are skipped by the player.
inline constexpr const char *kFamilyModeKey = "isScissor";

/// The family-mode row of the player settings: its title and a switch that shows the stored flag
/// when the row is built and stores every change at once, whatever the screen's Save does.
class FamilyModeView : public QWidget {
    Q_OBJECT

public:
    explicit FamilyModeView(QWidget *parent = nullptr);

    LumoDoruduBoldLabel *titleLabel() const { return m_titleLabel; }
    ui::Switch *familyModeSwitch() const { return m_familyModeSwitch; }

    /// Stores the switch's state.
    void handleEnableFamilyModelWithSwitchView();

    /// The stored flag; unset or not a flag reads as off.
    static bool isFamilyModeOn();

private:
    LumoDoruduBoldLabel *m_titleLabel;
    ui::Switch *m_familyModeSwitch;
};

} // namespace lumo
