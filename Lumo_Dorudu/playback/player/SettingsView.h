#pragma once

#include "platform/ui/components/RadioButtonGroup.h"
#include "playback/player/PlayerListViewModel.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

namespace lumo {

class LumoDoruduButtonWithIcon;

/// What the resolution panel reports to the player screen.
class SettingsViewDelegate {
public:
    virtual ~SettingsViewDelegate() = default;
    virtual void didSelectQuality(qint64 index) = 0;
    virtual void didTapCloseSettings() = 0;
};

/// The in-player panel listing the qualities of what plays; a choice restarts playback in it.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    explicit SettingsView(PlayerListViewModel playerListViewModel, QWidget *parent = nullptr);

    void setDelegate(SettingsViewDelegate *delegate) { m_delegate = delegate; }
    ui::RadioButtonGroup *radioGroup() const { return m_radioGroup; }
    LumoDoruduButtonWithIcon *closeButton() const { return m_closeButton; }

private:
    void handleSelectedRadioButton(int index);

    PlayerListViewModel m_playerListViewModel;
    SettingsViewDelegate *m_delegate = nullptr;
    ui::RadioButtonGroup *m_radioGroup = nullptr;
    LumoDoruduButtonWithIcon *m_closeButton = nullptr;
};

} // namespace lumo
