#pragma once

#include "account/settings/ProfileSettingsFields.h"
#include "account/settings/ProfileSettingsToBeSend.h"
#include "platform/ui/components/RadioButtonGroup.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/SendGuard.h"

#include <QtCore/QPointer>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduButton;
class LumoDoruduImageView;
class LumoDoruduLabel;

namespace ui {
class TableView;
} // namespace ui

/// The table's header: the stored picture, name, e-mail and phone number as they were when the
/// screen loaded.
class ProfileSettingsHeaderView : public QWidget {
    Q_OBJECT

public:
    explicit ProfileSettingsHeaderView(const QRect &frame, QWidget *parent = nullptr);

    LumoDoruduImageView *profileImageView() const { return m_profileImageView; }
    LumoDoruduBoldLabel *usernameLabel() const { return m_usernameLabel; }
    LumoDoruduLabel *emailLabel() const { return m_emailLabel; }
    LumoDoruduLabel *phoneNumberLabel() const { return m_phoneNumberLabel; }

    /// Fills the picture and the labels from the stored profile.
    void configure();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    LumoDoruduImageView *m_profileImageView;
    LumoDoruduBoldLabel *m_usernameLabel;
    LumoDoruduLabel *m_emailLabel;
    LumoDoruduLabel *m_phoneNumberLabel;
    QWidget *m_labels;
};

/// The logged-in viewer's profile editor: the header, the nine fields, the gender choice and
/// Save, which sends the profile and reports the outcome in the progress overlay.
class ProfileSettingsViewController : public ParentViewController, public ProfileSettingsDelegate {
    Q_OBJECT

public:
    explicit ProfileSettingsViewController(ProfileSettingsListViewModel viewModel = {}, QObject *parent = nullptr);
    ~ProfileSettingsViewController() override;

    const ProfileSettingsToBeSend &profileSettingsToBeSend() const { return m_toBeSend; }
    ProfileSettingsHeaderView *profileSettingsHeaderView() const { return m_header; }
    ui::TableView *profileSettingsTableView() const { return m_tableView; }
    ui::RadioButton *maleRadioButton() const { return m_male; }
    ui::RadioButton *femaleRadioButton() const { return m_female; }
    LumoDoruduButton *saveButton() const { return m_saveButton; }

    void didChangeValue(const QString &value, profileSettingsType type) override;
    QString currentValue(profileSettingsType type) const override;

    /// A tap on a gender button selects that button alone.
    void handleTapGesture(ui::RadioButton *tapped);
    /// Sends the profile with the chosen gender (0 when none is chosen).
    void handleSaveInfo();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString *fieldFor(profileSettingsType type);

    QPointer<ui::TableView> m_tableView;
    QPointer<ProfileSettingsHeaderView> m_header;
    ProfileSettingsDataSource m_dataSource;
    ProfileSettingsToBeSend m_toBeSend;
    ProfileSettingsListViewModel m_viewModel;
    QPointer<ui::RadioButton> m_male;
    QPointer<ui::RadioButton> m_female;
    QPointer<LumoDoruduButton> m_saveButton;
    SendGuard m_saving;
};

} // namespace lumo
