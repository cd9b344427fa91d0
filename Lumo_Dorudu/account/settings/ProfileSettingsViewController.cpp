#include "account/settings/ProfileSettingsViewController.h"

#include "account/AccountStyle.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/RadioButtonGroup.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "platform/ui/assets/Assets.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/HandleKeyboardHeight.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtWidgets/QVBoxLayout>

namespace lumo {

using namespace accountstyle;

namespace {

QString localized(const char *key) { return Localization::shared().text(key); }

QUrl addressOf(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}

ui::RadioButton *makeGenderButton(const char *title, const char *name)
{
    auto *button = new ui::RadioButton(localized(title));
    button->setObjectName(QString::fromLatin1(name));
    ui::RadioButtonAppearance look;
    look.selectedIndicatorColor = appColor(AppColor::orange);
    look.unselectedIndicatorColor = appColor(AppColor::white);
    look.selectedTitleColor = appColor(AppColor::orange);
    look.unselectedTitleColor = appColor(AppColor::white);
    button->setAppearance(look);
    return button;
}

} // namespace

// --- Header -----------------------------------------------------------------------------------

ProfileSettingsHeaderView::ProfileSettingsHeaderView(const QRect &frame, QWidget *parent)
    : QWidget(parent),
      m_profileImageView(new LumoDoruduImageView(AppColor::clear, ui::namedImage(QStringLiteral("userProfile")),
                                                 QRect(), kProfileImageRadius, this)),
      m_usernameLabel(new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Name"), Qt::AlignLeading, std::nullopt,
                                              QRect(), pick(kProfileNameFont), this)),
      m_emailLabel(new LumoDoruduLabel(AppColor::white, QStringLiteral("Email"), Qt::AlignLeading, std::nullopt, QRect(),
                                       pick(kProfileDetailFont), 1, this)),
      m_phoneNumberLabel(new LumoDoruduLabel(AppColor::white, QStringLiteral("Phone"), Qt::AlignLeading, std::nullopt,
                                             QRect(), pick(kProfileDetailFont), 1, this)),
      m_labels(new QWidget(this))
{
    setObjectName(QStringLiteral("profileSettingsHeaderView"));
    m_profileImageView->setObjectName(QStringLiteral("profileImageView"));
    m_usernameLabel->setObjectName(QStringLiteral("profileUsernameLabel"));
    m_emailLabel->setObjectName(QStringLiteral("profileEmailLabel"));
    m_phoneNumberLabel->setObjectName(QStringLiteral("profilePhoneNumberLabel"));
    setGeometry(frame);
    setMinimumHeight(frame.height());
    auto *stack = new QVBoxLayout(m_labels);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    for (QLabel *label : {static_cast<QLabel *>(m_usernameLabel), static_cast<QLabel *>(m_emailLabel),
                          static_cast<QLabel *>(m_phoneNumberLabel)}) {
        label->setParent(m_labels);
        stack->addWidget(label, 1);
    }
    configure();
}

void ProfileSettingsHeaderView::configure()
{
    const UserManager &user = UserManager::shared();
    // The stock picture stays until (and unless) the viewer's own arrives.
    ui::RemoteImageLoader::shared().setImage(m_profileImageView, addressOf(user.userImageProfile()),
                                             ui::namedImage(QStringLiteral("userProfile")));
    m_usernameLabel->setText(user.userNicName());
    m_emailLabel->setText(user.userEmail());
    m_phoneNumberLabel->setText(user.userPhoneNumber());
}

void ProfileSettingsHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int size = pickInt(kProfileImageSize);
    const QRect image(12, (height() - size) / 2, size, size);
    m_profileImageView->setGeometry(visualRect(this, image));
    const int labelsX = image.right() + 1 + 10;
    m_labels->setGeometry(
        visualRect(this, QRect(labelsX, image.top() + 4, qMax(0, width() - labelsX - 12), size - 8)));
}

// --- Screen -----------------------------------------------------------------------------------

ProfileSettingsViewController::ProfileSettingsViewController(ProfileSettingsListViewModel viewModel, QObject *parent)
    : ParentViewController(parent),
      m_tableView(makeTableView<ProfileSettingsTableViewCell>(
          QString::fromLatin1(cellid::PROFILE_SETTINGS_TABLE_VIEW_CELL_ID), AppColor::clear)),
      m_viewModel(std::move(viewModel)),
      m_male(makeGenderButton("Male", "maleRadioButton")),
      m_female(makeGenderButton("Female", "femaleRadioButton")),
      m_saveButton(new LumoDoruduButton(localized("Save"), AppColor::white, AppColor::orange, true, false, false,
                                        QRect(), pick(kProfileSaveFont), kProfileSaveRadius, kButtonInset))
{
    setObjectName(QStringLiteral("ProfileSettingsViewController"));
    m_tableView->setObjectName(QStringLiteral("profileSettingsTableView"));
    m_saveButton->setObjectName(QStringLiteral("saveProfileButton"));
}

ProfileSettingsViewController::~ProfileSettingsViewController()
{
    releaseList(m_tableView);
    // Before the view loaded these are ours; afterwards they belong to the view tree, which may
    // already be gone.
    for (QWidget *w : QList<QWidget *>{m_male, m_female, m_saveButton}) {
        if (w && !w->parent())
            delete w;
    }
}

void ProfileSettingsViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    QWidget *root = view();
    m_tableView->setParent(root);
    const int side = pickInt(kProfileSide);
    const ui::NavigationController *nav = navigationController();
    const int top = (nav ? const_cast<ui::NavigationController *>(nav)->navigationBar()->height() : 0) + kProfileTop;
    anchor(m_tableView, [side, top](const QWidget *host) {
        return QRect(side, top, qMax(0, host->width() - 2 * side), qMax(0, host->height() - top - kProfileBottom));
    });

    m_header = new ProfileSettingsHeaderView(QRect(0, 0, root->width(), pickInt(kProfileHeaderHeight)));
    m_tableView->setTableHeaderView(m_header);

    // The gender buttons and Save sit under the table, outside it.
    m_male->setParent(root);
    m_female->setParent(root);
    m_saveButton->setParent(root);
    anchor(m_male, [side, top](const QWidget *host) {
        const int y = host->height() - kProfileBottom + kGenderGap;
        return visualRect(host, QRect(side, y, kGenderButtonSize.width(), kGenderButtonSize.height()));
    });
    anchor(m_female, [side](const QWidget *host) {
        const int y = host->height() - kProfileBottom + kGenderGap;
        const int x = side + kGenderButtonSize.width() + kGenderGap;
        return visualRect(host, QRect(x, y, kGenderButtonSize.width(), kGenderButtonSize.height()));
    });
    anchor(m_saveButton, [](const QWidget *host) {
        const int y = host->height() - kProfileBottom + kGenderGap + kGenderButtonSize.height() + kGenderGap;
        return QRect((host->width() - kProfileSaveSize.width()) / 2, y, kProfileSaveSize.width(),
                     kProfileSaveSize.height());
    });
    for (QWidget *w : QList<QWidget *>{m_male, m_female, m_saveButton})
        w->show();
    connect(m_male, &ui::RadioButton::tapped, this, &ProfileSettingsViewController::handleTapGesture);
    connect(m_female, &ui::RadioButton::tapped, this, &ProfileSettingsViewController::handleTapGesture);
    connect(m_saveButton, &QAbstractButton::clicked, this, &ProfileSettingsViewController::handleSaveInfo);
    m_saving.setApply(controlSending(m_saveButton));

    m_tableView->registerCell(QString::fromLatin1(PROFILE_SETTINGS_TEXTVIEW_TABLE_VIEW_CELL_ID),
                              [] { return new ProfileSettingsTextViewTableViewCell; });
    m_dataSource.delegate = WeakDelegate<ProfileSettingsDelegate>(this, this);
    m_dataSource.profileSettingsListViewModelType = &m_viewModel;
    m_tableView->setDataSource(&m_dataSource);
    m_tableView->setDelegate(&m_dataSource);
    m_tableView->reloadData();

    const qint64 gender = UserManager::shared().gender();
    m_male->setSelected(gender == 1);
    m_female->setSelected(gender == 2);

    // The last field scrolls above the keyboard.
    HandleKeyboardHeight &keyboard = HandleKeyboardHeight::shared();
    keyboard.registerForKeyboardNotifications();
    const QPointer<ProfileSettingsViewController> self(this);
    keyboard.completion = [self](double height) {
        if (self && self->m_tableView)
            self->m_tableView->setContentInset(QMargins(0, 0, 0, int(height)));
    };
}

void ProfileSettingsViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    if (ui::NavigationController *nav = navigationController())
        setNavigationTitle(nav, localized("Profile settings"));
}

QString *ProfileSettingsViewController::fieldFor(profileSettingsType type)
{
    switch (type) {
    case profileSettingsType::email: return &m_toBeSend.email;
    case profileSettingsType::fullName: return &m_toBeSend.fullName;
    case profileSettingsType::birthday: return &m_toBeSend.birthDay;
    case profileSettingsType::password: return &m_toBeSend.password;
    case profileSettingsType::address: return &m_toBeSend.address;
    case profileSettingsType::facebook: return &m_toBeSend.facebook;
    case profileSettingsType::instagram: return &m_toBeSend.instagram;
    case profileSettingsType::twitter: return &m_toBeSend.twitter;
    case profileSettingsType::bio: return &m_toBeSend.bio;
    }
    return nullptr;
}

void ProfileSettingsViewController::didChangeValue(const QString &value, profileSettingsType type)
{
    if (QString *field = fieldFor(type))
        *field = value;
}

QString ProfileSettingsViewController::currentValue(profileSettingsType type) const
{
    QString *field = const_cast<ProfileSettingsViewController *>(this)->fieldFor(type);
    return field ? *field : QString();
}

void ProfileSettingsViewController::handleTapGesture(ui::RadioButton *tapped)
{
    m_male->setSelected(tapped == m_male);
    m_female->setSelected(tapped == m_female);
}

void ProfileSettingsViewController::handleSaveInfo()
{
    if (!m_saving.begin())
        return;
    // No choice made is sent as such, never as a guess.
    m_toBeSend.gender = m_male->isSelected() ? 1 : m_female->isSelected() ? 2 : 0;
    showLoadingHUD(localized("Please wait while fetch data"));
    const QPointer<ProfileSettingsViewController> self(this);
    m_toBeSend.updateUserInfo([self](std::optional<NetworkError> error) {
        runOnMainQueue([self, error] {
            if (!self)
                return;
            self->m_saving.end();
            if (error)
                self->showErrorHUD(rawValue(*error));
            else
                self->showSuccessHUD(localized("User information was updated successfully"));
        });
    });
}

} // namespace lumo
