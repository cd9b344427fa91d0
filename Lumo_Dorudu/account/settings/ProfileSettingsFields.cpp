#include "account/settings/ProfileSettingsFields.h"

#include "account/AccountStyle.h"
#include "platform/l10n/Localization.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"
#include "shell/widgets/LumoDoruduTextView.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace lumo {

using namespace accountstyle;

namespace {

constexpr profileSettingsType kAllTypes[] = {
    profileSettingsType::fullName, profileSettingsType::birthday,  profileSettingsType::password,
    profileSettingsType::address,  profileSettingsType::facebook,  profileSettingsType::instagram,
    profileSettingsType::twitter,  profileSettingsType::email,     profileSettingsType::bio};

LumoDoruduLabel *makeTitleLabel(QWidget *parent)
{
    auto *label = new LumoDoruduLabel(AppColor::white, QStringLiteral("Full Name"), Qt::AlignLeading, std::nullopt,
                                      QRect(), pick(kFieldTitleFont), 1, parent);
    label->setObjectName(QStringLiteral("profileFieldTitleLabel"));
    return label;
}

QVBoxLayout *stackIn(QWidget *cell)
{
    auto *stack = new QVBoxLayout(cell);
    stack->setContentsMargins(kFieldCellSideMargin, kFieldCellVerticalMargin, kFieldCellSideMargin,
                              kFieldCellVerticalMargin);
    stack->setSpacing(kFieldCellSpacing);
    return stack;
}

QString titleFor(const std::optional<ProfileSettingsViewModel> &viewModel)
{
    if (!viewModel)
        return QString();
    return Localization::shared().text(rawValue(viewModel->profileSettings.type).toUtf8().constData());
}

} // namespace

QString rawValue(profileSettingsType type)
{
    switch (type) {
    case profileSettingsType::fullName: return QStringLiteral("Full name");
    case profileSettingsType::birthday: return QStringLiteral("Birthday");
    case profileSettingsType::password: return QStringLiteral("Password");
    case profileSettingsType::address: return QStringLiteral("Address");
    case profileSettingsType::facebook: return QStringLiteral("Facebook");
    case profileSettingsType::instagram: return QStringLiteral("Instagram");
    case profileSettingsType::twitter: return QStringLiteral("Twitter");
    case profileSettingsType::email: return QStringLiteral("Email address");
    case profileSettingsType::bio: return QStringLiteral("Bio");
    }
    return {};
}

std::optional<profileSettingsType> profileSettingsTypeFromRawValue(const QString &raw)
{
    for (profileSettingsType type : kAllTypes) {
        if (rawValue(type) == raw)
            return type;
    }
    return std::nullopt;
}

ProfileSettingsListViewModel::ProfileSettingsListViewModel()
{
    profileSettings = {
        {QStringLiteral("Enter your email"), profileSettingsType::email},
        {QStringLiteral("Enter full name"), profileSettingsType::fullName},
        {QStringLiteral("Enter birthday"), profileSettingsType::birthday},
        {QStringLiteral("Enter password"), profileSettingsType::password},
        {QStringLiteral("Enter address"), profileSettingsType::address},
        {QStringLiteral("Enter facebook"), profileSettingsType::facebook},
        {QStringLiteral("Eter instagram"), profileSettingsType::instagram},
        {QStringLiteral("Enter twitter"), profileSettingsType::twitter},
        {QStringLiteral("Bio"), profileSettingsType::bio},
    };
}

// --- One-line row -----------------------------------------------------------------------------

ProfileSettingsTableViewCell::ProfileSettingsTableViewCell(QWidget *parent)
    : ui::TableViewCell(parent),
      m_titleLabel(makeTitleLabel(this)),
      m_textField(new LumoDoruduTextField(std::nullopt, AppColor::white, AppColor::primary, std::nullopt,
                                          ReturnKeyType::next, kFieldRadius, kFieldContainerWidth, this))
{
    m_textField->setObjectName(QStringLiteral("profileFieldTextField"));
    setupLayout();
    // Only the viewer's edits are reported, not the cell's own filling.
    connect(m_textField, &QLineEdit::textEdited, this, &ProfileSettingsTableViewCell::handleValueChangedWithTextField);
}

void ProfileSettingsTableViewCell::setupLayout()
{
    m_textField->setFixedHeight(kTextFieldHeight);
    QVBoxLayout *stack = stackIn(this);
    stack->addWidget(m_titleLabel);
    stack->addWidget(m_textField);
}

void ProfileSettingsTableViewCell::setDidReceivedProfileSettingsViewModel(std::optional<ProfileSettingsViewModel> viewModel)
{
    m_viewModel = std::move(viewModel);
    m_titleLabel->setText(titleFor(m_viewModel));
    if (m_viewModel) {
        setObjectName(QStringLiteral("profileField_") + rawValue(m_viewModel->profileSettings.type));
        fillTextField(m_viewModel->profileSettings.textFieldPlaceholder, m_viewModel->profileSettings.type);
    }
}

void ProfileSettingsTableViewCell::fillTextField(const QString &placeholder, profileSettingsType type)
{
    ProfileSettingsDelegate *d = delegate.get();
    m_textField->setText(d ? d->currentValue(type) : QString());
    const bool password = type == profileSettingsType::password;
    m_textField->setPlaceholderText(password ? placeholder : QString());
    m_textField->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void ProfileSettingsTableViewCell::handleValueChangedWithTextField()
{
    ProfileSettingsDelegate *d = delegate.get();
    if (m_viewModel && d)
        d->didChangeValue(m_textField->text(), m_viewModel->profileSettings.type);
}

// --- Biography row ----------------------------------------------------------------------------

ProfileSettingsTextViewTableViewCell::ProfileSettingsTextViewTableViewCell(QWidget *parent)
    : ui::TableViewCell(parent),
      m_titleLabel(makeTitleLabel(this)),
      m_bioTextView(new LumoDoruduTextView(QStringLiteral("Enter your bio"), AppColor::white, AppColor::primary,
                                           kFieldRadius, this))
{
    m_bioTextView->setObjectName(QStringLiteral("bioTextView"));
    setupLayout();
    connect(m_bioTextView, &QPlainTextEdit::textChanged, this, &ProfileSettingsTextViewTableViewCell::textViewDidChange);
}

void ProfileSettingsTextViewTableViewCell::setupLayout()
{
    m_bioTextView->setFixedHeight(kTextViewHeight);
    QVBoxLayout *stack = stackIn(this);
    stack->addWidget(m_titleLabel);
    stack->addWidget(m_bioTextView);
}

void ProfileSettingsTextViewTableViewCell::setDidReceivedProfileSettingsViewModel(
    std::optional<ProfileSettingsViewModel> viewModel)
{
    m_viewModel = std::move(viewModel);
    m_titleLabel->setText(titleFor(m_viewModel));
    if (m_viewModel) {
        setObjectName(QStringLiteral("profileField_") + rawValue(m_viewModel->profileSettings.type));
        fillBioTextView(m_viewModel->profileSettings.type);
    }
}

void ProfileSettingsTextViewTableViewCell::fillBioTextView(profileSettingsType type)
{
    ProfileSettingsDelegate *d = delegate.get();
    const QString value = d ? d->currentValue(type) : QString();
    m_filling = true;
    if (m_bioTextView->toPlainText() != value)
        m_bioTextView->setPlainText(value);
    m_filling = false;
    updatePlaceholder();
}

void ProfileSettingsTextViewTableViewCell::updatePlaceholder()
{
    m_bioTextView->placeholderLabel()->setVisible(m_bioTextView->toPlainText().isEmpty());
}

void ProfileSettingsTextViewTableViewCell::textViewDidChange()
{
    updatePlaceholder();
    if (m_filling)
        return;
    ProfileSettingsDelegate *d = delegate.get();
    if (m_viewModel && d)
        d->didChangeValue(m_bioTextView->toPlainText(), m_viewModel->profileSettings.type);
}

// --- Data source ------------------------------------------------------------------------------

int ProfileSettingsDataSource::numberOfSections(ui::TableView *)
{
    return profileSettingsListViewModelType ? int(profileSettingsListViewModelType->profileSettings.size()) : 0;
}

ui::TableViewCell *ProfileSettingsDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    ProfileSettingsListViewModelType *list = profileSettingsListViewModelType;
    if (!list || path.section < 0 || path.section >= int(list->profileSettings.size()))
        return new ui::TableViewCell;
    const ProfileSettings &row = list->profileSettings[size_t(path.section)];
    if (row.type == profileSettingsType::bio) {
        auto *cell = qobject_cast<ProfileSettingsTextViewTableViewCell *>(
            table->dequeueReusableCell(QString::fromLatin1(PROFILE_SETTINGS_TEXTVIEW_TABLE_VIEW_CELL_ID), path));
        if (!cell)
            return new ui::TableViewCell;
        cell->delegate = delegate;
        cell->setDidReceivedProfileSettingsViewModel(ProfileSettingsViewModel{row});
        return cell;
    }
    auto *cell = qobject_cast<ProfileSettingsTableViewCell *>(
        table->dequeueReusableCell(QString::fromLatin1(cellid::PROFILE_SETTINGS_TABLE_VIEW_CELL_ID), path));
    if (!cell)
        return new ui::TableViewCell;
    cell->delegate = delegate;
    cell->setDidReceivedProfileSettingsViewModel(ProfileSettingsViewModel{row});
    return cell;
}

int ProfileSettingsDataSource::heightForRow(ui::TableView *, const ui::IndexPath &path)
{
    ProfileSettingsListViewModelType *list = profileSettingsListViewModelType;
    if (!list || path.section < 0 || path.section >= int(list->profileSettings.size()))
        return 0;
    const bool bio = list->profileSettings[size_t(path.section)].type == profileSettingsType::bio;
    // Taller than designed only when the title's line and the input would not fit (the Arabic face).
    const int needed = 2 * kFieldCellVerticalMargin + labelLineHeight(pick(kFieldTitleFont)) + kFieldCellSpacing
        + (bio ? kTextViewHeight : kTextFieldHeight);
    return std::max(bio ? kTextViewRowHeight : kTextFieldRowHeight, needed);
}

int ProfileSettingsDataSource::heightForHeader(ui::TableView *, int) { return kSectionHeaderHeight; }

QWidget *ProfileSettingsDataSource::viewForHeader(ui::TableView *, int)
{
    auto *gap = new QWidget;
    gap->resize(int(screenWidth()), kSectionHeaderHeight);
    return gap;
}

} // namespace lumo
