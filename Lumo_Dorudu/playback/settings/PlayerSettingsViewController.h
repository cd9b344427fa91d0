#pragma once

#include "playback/settings/PlayerSettingsViewModel.h"
#include "playback/settings/SubtitleSettingsViewModel.h"
#include "shell/base/ParentViewController.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class QScrollArea;

namespace lumo {

class FamilyModeView;
class LumoDoruduBoldLabel;
class LumoDoruduButton;
class SubtitleSettingsView;

namespace ui {
class RadioButtonGroup;
}

/// The default-quality choice: its title and the two qualities side by side, low first. It opens
/// on the stored preference; choosing stores nothing (the screen's Save does).
class MovieQualityOptionView : public QWidget {
    Q_OBJECT

public:
    explicit MovieQualityOptionView(const PlayerSettingsViewModelType &viewModel, QWidget *parent = nullptr);

    LumoDoruduBoldLabel *titleLabel() const { return m_titleLabel; }
    ui::RadioButtonGroup *groupRadioButtons() const { return m_groupRadioButtons; }

private:
    LumoDoruduBoldLabel *m_titleLabel;
    ui::RadioButtonGroup *m_groupRadioButtons;
};

/// The viewer's defaults for the player: the quality a new player starts with (stored by Save),
/// family mode and the subtitle look (both stored at once), in a scrolling column above Save.
class PlayerSettingsViewController : public ParentViewController {
    Q_OBJECT

public:
    explicit PlayerSettingsViewController(std::unique_ptr<PlayerSettingsViewModelType> playerSettingsVM = nullptr,
                                          std::unique_ptr<SubtitleSettingsViewModelType> subtitleVM = nullptr,
                                          QObject *parent = nullptr);
    ~PlayerSettingsViewController() override;

    // Made when the view loads.
    LumoDoruduButton *saveButton() const;
    QScrollArea *scrollView() const;
    MovieQualityOptionView *movieQualityOptionView() const;
    FamilyModeView *familyModeView() const;
    SubtitleSettingsView *subTitleSettingsView() const;

    /// Stores the chosen quality as the default and marks it for the next player; nothing else.
    void handleTapSaveButton();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::unique_ptr<PlayerSettingsViewModelType> m_playerSettingsVM;
    std::unique_ptr<SubtitleSettingsViewModelType> m_subtitleVM;
    QPointer<LumoDoruduButton> m_saveButton;
    QPointer<QScrollArea> m_scrollView;
    QPointer<MovieQualityOptionView> m_movieQualityOptionView;
    QPointer<FamilyModeView> m_familyModeView;
    QPointer<SubtitleSettingsView> m_subTitleSettingsView;
};

} // namespace lumo
