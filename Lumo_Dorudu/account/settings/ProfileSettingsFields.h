#pragma once

#include "platform/ui/lists/ReusableCell.h"
#include "platform/ui/lists/TableView.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

class LumoDoruduLabel;
class LumoDoruduTextField;
class LumoDoruduTextView;

/// The editable profile fields; the raw value is the row's title (localised when shown).
enum class profileSettingsType { fullName, birthday, password, address, facebook, instagram, twitter, email, bio };

QString rawValue(profileSettingsType type);
/// Exactly one of the nine raw values, else nothing.
std::optional<profileSettingsType> profileSettingsTypeFromRawValue(const QString &raw);

/// One editable field.
struct ProfileSettings {
    QString textFieldPlaceholder;
    profileSettingsType type;
};

/// The view model of one row.
struct ProfileSettingsViewModel {
    ProfileSettings profileSettings;
};

class ProfileSettingsListViewModelType {
public:
    virtual ~ProfileSettingsListViewModelType() = default;
    std::vector<ProfileSettings> profileSettings;
};

/// The nine rows in display order: e-mail, full name, birthday, password, address, Facebook,
/// Instagram, Twitter and the biography.
class ProfileSettingsListViewModel : public ProfileSettingsListViewModelType {
public:
    ProfileSettingsListViewModel();
};

/// The screen behind the rows: it holds the profile being edited, which the rows show and into
/// which they report every edit.
class ProfileSettingsDelegate {
public:
    virtual ~ProfileSettingsDelegate() = default;
    /// A field's whole current text after a viewer's edit.
    virtual void didChangeValue(const QString &value, profileSettingsType type) = 0;
    /// The value a row shows: the one being edited, so a row filled again keeps the viewer's text.
    virtual QString currentValue(profileSettingsType type) const = 0;
};

/// Cell identifier of the biography row.
inline constexpr const char *PROFILE_SETTINGS_TEXTVIEW_TABLE_VIEW_CELL_ID = "PROFILE_SETTINGS_TEXTVIEW_TABLE_VIEW_CELL_ID";

/// A one-line field row: its title above a text field.
class ProfileSettingsTableViewCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit ProfileSettingsTableViewCell(QWidget *parent = nullptr);

    WeakDelegate<ProfileSettingsDelegate> delegate;
    /// Sets the row and fills the cell from the delegate's current value.
    void setDidReceivedProfileSettingsViewModel(std::optional<ProfileSettingsViewModel> viewModel);
    const std::optional<ProfileSettingsViewModel> &didReceivedProfileSettingsViewModel() const { return m_viewModel; }

    LumoDoruduLabel *titleLabel() const { return m_titleLabel; }
    LumoDoruduTextField *textField() const { return m_textField; }

    void handleValueChangedWithTextField();

private:
    void fillTextField(const QString &placeholder, profileSettingsType type);
    void setupLayout();

    std::optional<ProfileSettingsViewModel> m_viewModel;
    LumoDoruduLabel *m_titleLabel;
    LumoDoruduTextField *m_textField;
};

/// The biography row: its title above a multi-line text view with the placeholder "Enter your bio".
class ProfileSettingsTextViewTableViewCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit ProfileSettingsTextViewTableViewCell(QWidget *parent = nullptr);

    WeakDelegate<ProfileSettingsDelegate> delegate;
    void setDidReceivedProfileSettingsViewModel(std::optional<ProfileSettingsViewModel> viewModel);

    LumoDoruduLabel *titleLabel() const { return m_titleLabel; }
    LumoDoruduTextView *bioTextView() const { return m_bioTextView; }

    /// The viewer changed the text: the placeholder follows, and the text is reported.
    void textViewDidChange();

private:
    void fillBioTextView(profileSettingsType type);
    void setupLayout();
    void updatePlaceholder();

    std::optional<ProfileSettingsViewModel> m_viewModel;
    LumoDoruduLabel *m_titleLabel;
    LumoDoruduTextView *m_bioTextView;
    bool m_filling = false;
};

/// Data source and delegate of the field table: one section per row, 4-point gaps between them.
class ProfileSettingsDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    ProfileSettingsListViewModelType *profileSettingsListViewModelType = nullptr;
    WeakDelegate<ProfileSettingsDelegate> delegate;

    int numberOfSections(ui::TableView *) override;
    int numberOfRows(ui::TableView *, int) override { return 1; }
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *, int) override;
    QWidget *viewForHeader(ui::TableView *, int) override;
};

} // namespace lumo
