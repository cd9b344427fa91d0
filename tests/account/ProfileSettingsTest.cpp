// The profile-settings screen: the fields filled from the stored profile, edits kept while rows
// are filled again, the gender choice, and Save against the local content service, read back
// after the application and the service have restarted.

#include "account/settings/ProfileSettingsViewController.h"
#include "account/support/AccountFixture.h"
#include "platform/store/DefaultsStore.h"
#include "platform/ui/components/RadioButtonGroup.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/lists/TableView.h"
#include "shell/router/ScreenRouter.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"
#include "shell/widgets/LumoDoruduTextView.h"
#include "support/ui/DoubleTap.h"

#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>

namespace lumo {
namespace {

class ProfileSettingsTest : public test::AccountFixture {
protected:
    ProfileSettingsViewController *openProfile()
    {
        auto *screen = dynamic_cast<ProfileSettingsViewController *>(
            ScreenRouter::navigate(opener, ControllerType::profileSettings{}));
        settle();
        return screen;
    }

    /// The cell of a row, found as a viewer would find it: by the row's title.
    ProfileSettingsTableViewCell *field(ProfileSettingsViewController *screen, profileSettingsType type)
    {
        const int section = sectionOf(type);
        screen->profileSettingsTableView()->scrollToRow({section, 0}, ui::ScrollPosition::Middle, false);
        QCoreApplication::processEvents();
        return qobject_cast<ProfileSettingsTableViewCell *>(screen->profileSettingsTableView()->cellForRow({section, 0}));
    }

    ProfileSettingsTextViewTableViewCell *bio(ProfileSettingsViewController *screen)
    {
        screen->profileSettingsTableView()->scrollToRow({8, 0}, ui::ScrollPosition::Bottom, false);
        QCoreApplication::processEvents();
        return qobject_cast<ProfileSettingsTextViewTableViewCell *>(screen->profileSettingsTableView()->cellForRow({8, 0}));
    }

    static int sectionOf(profileSettingsType type)
    {
        const ProfileSettingsListViewModel rows;
        for (size_t i = 0; i < rows.profileSettings.size(); ++i) {
            if (rows.profileSettings[i].type == type)
                return int(i);
        }
        return -1;
    }

    /// Types as a viewer does: focus, select all, type.
    static void retype(QWidget *input, const QString &text)
    {
        input->setFocus();
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input, Qt::Key_Delete);
        QTest::keyClicks(input, text);
    }
};

TEST(ProfileFieldsTest, NineRowsInOrderWithTheirTitlesAndPlaceholders)
{
    const ProfileSettingsListViewModel rows;
    ASSERT_EQ(rows.profileSettings.size(), 9u);
    const QStringList titles{"Email address", "Full name", "Birthday", "Password", "Address",
                             "Facebook", "Instagram", "Twitter", "Bio"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(rawValue(rows.profileSettings[size_t(i)].type), titles[i]);
        EXPECT_EQ(profileSettingsTypeFromRawValue(titles[i]), rows.profileSettings[size_t(i)].type);
    }
    EXPECT_EQ(rows.profileSettings[3].textFieldPlaceholder, QStringLiteral("Enter password"));
    EXPECT_EQ(rows.profileSettings[6].textFieldPlaceholder, QStringLiteral("Eter instagram"));
    EXPECT_FALSE(profileSettingsTypeFromRawValue(QStringLiteral("full name")));

    ProfileSettingsDataSource source;
    ui::TableView table;
    EXPECT_EQ(source.numberOfSections(&table), 0) << "no list, no rows";
    EXPECT_EQ(source.heightForRow(&table, {0, 0}), 0);
    source.profileSettingsListViewModelType = const_cast<ProfileSettingsListViewModel *>(&rows);
    EXPECT_EQ(source.numberOfSections(&table), 9);
    EXPECT_EQ(source.heightForRow(&table, {0, 0}), 100);
    EXPECT_EQ(source.heightForRow(&table, {8, 0}), 130);
}

TEST_F(ProfileSettingsTest, AProfileEditIsSavedAndReadBackAfterARestart)
{
    // Defaults in a file, as the application keeps them, so a restart reads them again.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    auto fileDefaults = std::make_unique<FileDefaultsStore>(path);
    DefaultsStore::install(fileDefaults.get());
    sandbox.pointClientAtService();
    ASSERT_TRUE(loginWithViewModel());
    const QString phone = UserManager::shared().userPhoneNumber();

    ProfileSettingsViewController *screen = openProfile();
    ASSERT_NE(screen, nullptr);
    ProfileSettingsHeaderView *header = screen->profileSettingsHeaderView();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->usernameLabel()->text(), UserManager::shared().userNicName());
    EXPECT_EQ(header->phoneNumberLabel()->text(), test::kPhone);
    EXPECT_EQ(field(screen, profileSettingsType::email)->textField()->text(), UserManager::shared().userEmail());
    EXPECT_TRUE(field(screen, profileSettingsType::password)->textField()->text().isEmpty());
    EXPECT_EQ(field(screen, profileSettingsType::password)->textField()->echoMode(), QLineEdit::Password);

    retype(field(screen, profileSettingsType::fullName)->textField(), QStringLiteral("Sara Karim"));
    retype(field(screen, profileSettingsType::twitter)->textField(), QStringLiteral("@sara"));
    retype(field(screen, profileSettingsType::address)->textField(), QStringLiteral("Erbil"));
    retype(bio(screen)->bioTextView(), QStringLiteral("Films at night."));
    ASSERT_TRUE(tester.tap(QStringLiteral("femaleRadioButton")));
    EXPECT_TRUE(screen->femaleRadioButton()->isSelected());
    ASSERT_TRUE(tester.tap(QStringLiteral("saveProfileButton")));
    ASSERT_TRUE(waitForOutcome(screen));
    EXPECT_EQ(screen->hud->indicator(), ui::ProgressOverlay::Indicator::Success) << screen->hud->detailText().toStdString();
    EXPECT_EQ(screen->hud->detailText(), QStringLiteral("User information was updated successfully"));

    const QList<QJsonObject> updates = requestsTo(QStringLiteral("updateInfoV2"));
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0].value("nicename").toString(), QStringLiteral("Sara Karim"));
    EXPECT_EQ(updates[0].value("gender").toString(), QStringLiteral("2"));
    EXPECT_TRUE(updates[0].contains("password")) << "an untouched password goes out empty, not left out";
    EXPECT_TRUE(updates[0].value("password").toString().isEmpty());
    EXPECT_EQ(UserManager::shared().userNicName(), QStringLiteral("Sara Karim")) << "stored from the refetched record";
    EXPECT_EQ(UserManager::shared().userPhoneNumber(), phone);
    settle(2.5);
    nav->popToRootViewController(false);
    settle();

    // The application and the service start again: the new values come from the stored profile.
    DefaultsStore::install(nullptr);
    fileDefaults = std::make_unique<FileDefaultsStore>(path);
    DefaultsStore::install(fileDefaults.get());
    ASSERT_TRUE(sandbox.restart());
    ProfileSettingsViewController *again = openProfile();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->profileSettingsHeaderView()->usernameLabel()->text(), QStringLiteral("Sara Karim"));
    EXPECT_EQ(field(again, profileSettingsType::twitter)->textField()->text(), QStringLiteral("@sara"));
    EXPECT_EQ(field(again, profileSettingsType::address)->textField()->text(), QStringLiteral("Erbil"));
    EXPECT_EQ(bio(again)->bioTextView()->toPlainText(), QStringLiteral("Films at night."));
    EXPECT_TRUE(again->femaleRadioButton()->isSelected());
    EXPECT_FALSE(again->maleRadioButton()->isSelected());

    // And the service itself holds them.
    UserManager::shared().userDefaults().remove(QStringLiteral("userNicName"));
    ASSERT_TRUE(loginWithViewModel());
    EXPECT_EQ(UserManager::shared().userNicName(), QStringLiteral("Sara Karim"));
    nav->popToRootViewController(false);
    settle();
    DefaultsStore::install(&defaults.store());
}

TEST_F(ProfileSettingsTest, WithNoGenderChosenSaveSendsNoneAndATapSelectsTheTappedButton)
{
    ASSERT_TRUE(loginWithViewModel());
    UserManager::shared().userDefaults().remove(QStringLiteral("gender"));
    ProfileSettingsViewController *screen = openProfile();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->maleRadioButton()->isSelected());
    EXPECT_FALSE(screen->femaleRadioButton()->isSelected());
    ASSERT_TRUE(tester.tap(QStringLiteral("saveProfileButton")));
    ASSERT_TRUE(waitForOutcome(screen));
    ASSERT_EQ(requestsTo(QStringLiteral("updateInfoV2")).size(), 1);
    EXPECT_EQ(requestsTo(QStringLiteral("updateInfoV2"))[0].value("gender").toString(), QStringLiteral("0"));
    settle(2.5);

    for (const char *name : {"maleRadioButton", "maleRadioButton", "femaleRadioButton", "femaleRadioButton"}) {
        ASSERT_TRUE(tester.tap(QString::fromLatin1(name)));
        const bool male = QByteArray(name).startsWith("male");
        EXPECT_EQ(screen->maleRadioButton()->isSelected(), male) << name;
        EXPECT_EQ(screen->femaleRadioButton()->isSelected(), !male) << name;
    }
    ASSERT_TRUE(tester.tap(QStringLiteral("maleRadioButton")));
    ASSERT_TRUE(tester.tap(QStringLiteral("saveProfileButton")));
    ASSERT_TRUE(waitForOutcome(screen));
    EXPECT_EQ(requestsTo(QStringLiteral("updateInfoV2")).last().value("gender").toString(), QStringLiteral("1"));
    EXPECT_EQ(UserManager::shared().gender(), 1);
}

TEST_F(ProfileSettingsTest, RowsFilledAgainKeepWhatTheViewerTyped)
{
    DefaultsStore::standard().setValue("userAddress", QStringLiteral("Stored street"));
    DefaultsStore::standard().setValue("about", QStringLiteral("Stored bio"));
    ProfileSettingsViewController *screen = openProfile();
    ASSERT_NE(screen, nullptr);
    ProfileSettingsTextViewTableViewCell *bioCell = bio(screen);
    ASSERT_NE(bioCell, nullptr);
    EXPECT_FALSE(bioCell->bioTextView()->placeholderLabel()->isVisible()) << "a stored bio hides the placeholder";
    retype(bioCell->bioTextView(), QStringLiteral("Typed bio"));
    retype(field(screen, profileSettingsType::address)->textField(), QStringLiteral("Typed street"));
    retype(field(screen, profileSettingsType::password)->textField(), QStringLiteral("secret"));

    screen->profileSettingsTableView()->reloadData();
    QCoreApplication::processEvents();
    EXPECT_EQ(field(screen, profileSettingsType::address)->textField()->text(), QStringLiteral("Typed street"));
    EXPECT_EQ(field(screen, profileSettingsType::password)->textField()->text(), QStringLiteral("secret"));
    EXPECT_EQ(bio(screen)->bioTextView()->toPlainText(), QStringLiteral("Typed bio"));
    EXPECT_EQ(screen->profileSettingsToBeSend().address, QStringLiteral("Typed street"));
    EXPECT_EQ(screen->profileSettingsToBeSend().bio, QStringLiteral("Typed bio"));
    EXPECT_EQ(screen->profileSettingsToBeSend().password, QStringLiteral("secret"));

    retype(bio(screen)->bioTextView(), QString());
    EXPECT_TRUE(screen->profileSettingsToBeSend().bio.isEmpty()) << "emptying reports the empty text";
    EXPECT_TRUE(bio(screen)->bioTextView()->placeholderLabel()->isVisible());
}

TEST_F(ProfileSettingsTest, ARefusedSaveShowsTheServicesMessageAndKeepsTheStoredProfile)
{
    ASSERT_TRUE(loginWithViewModel());
    const QString name = UserManager::shared().userNicName();
    ProfileSettingsViewController *screen = openProfile();
    ASSERT_NE(screen, nullptr);
    retype(field(screen, profileSettingsType::fullName)->textField(), QStringLiteral("Abc"));
    ASSERT_TRUE(tester.tap(QStringLiteral("saveProfileButton")));
    ASSERT_TRUE(waitForOutcome(screen));
    EXPECT_EQ(screen->hud->indicator(), ui::ProgressOverlay::Indicator::Error);
    EXPECT_EQ(screen->hud->detailText(), QStringLiteral("The nicename must be at least 4 characters."));
    EXPECT_EQ(UserManager::shared().userNicName(), name);
    EXPECT_TRUE(requestsTo(QStringLiteral("myInfo")).size() == 1) << "only the login's record request";
    EXPECT_EQ(screen->profileSettingsToBeSend().fullName, QStringLiteral("Abc")) << "the edit stays for another try";
}

TEST_F(ProfileSettingsTest, ADoubleTapOnSaveSendsOnceAndSaveComesBackAfterAFailure)
{
    ASSERT_TRUE(loginWithViewModel());
    ProfileSettingsViewController *screen = openProfile();
    ASSERT_NE(screen, nullptr);
    retype(field(screen, profileSettingsType::address)->textField(), QStringLiteral("Duhok"));
    // One table of outcomes: a failing and an accepted save, each after a while.
    const struct {
        const char *name;
        QJsonObject control;
        ui::ProgressOverlay::Indicator outcome;
    } cases[] = {
        {"failing", {{"fail", QJsonArray{"updateInfoV2"}}, {"slow", QJsonArray{"updateInfoV2"}}, {"slow_ms", 1000}},
         ui::ProgressOverlay::Indicator::Error},
        {"accepted", {{"slow", QJsonArray{"updateInfoV2"}}, {"slow_ms", 1000}}, ui::ProgressOverlay::Indicator::Success},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(sandbox.process().control({{"reset", true}}).status, 200);
        ASSERT_EQ(sandbox.process().control(c.control).status, 200);
        test::doubleTap(screen->saveButton());
        EXPECT_FALSE(screen->saveButton()->isEnabled());
        ASSERT_TRUE(waitForOutcome(screen));
        EXPECT_EQ(screen->hud->indicator(), c.outcome);
        EXPECT_EQ(requestsTo(QStringLiteral("updateInfoV2")).size(), 1);
        EXPECT_TRUE(screen->saveButton()->isEnabled());
        EXPECT_EQ(screen->profileSettingsToBeSend().address, QStringLiteral("Duhok"));
        settle(2.5);
    }
}

} // namespace
} // namespace lumo
