// The login, sign-up and recovery screens driven by a viewer against the local content service.

#include "account/form/AccountView.h"
#include "account/login/LoginViewController.h"
#include "account/recover/ForgetPasswordViewController.h"
#include "account/register/RegisterViewController.h"
#include "account/support/AccountFixture.h"
#include "support/ScopedFileDefaults.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "shell/router/ScreenRouter.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"

#include <QtCore/QJsonObject>

namespace lumo {
namespace {

using test::kPassword;
using test::kPhone;

class AccountScreensTest : public test::AccountFixture {
protected:
    /// Opens the login flow as the router does and returns its first screen.
    LoginViewController *openLogin()
    {
        auto *login = dynamic_cast<LoginViewController *>(ScreenRouter::navigate(opener, ControllerType::login{}));
        settle();
        return login;
    }

    ui::NavigationController *loginFlow(ui::ViewController *screen) { return screen->navigationController(); }

    /// Types into the form's fields by name and taps its main button.
    void submit(const QList<std::pair<const char *, QString>> &fields)
    {
        for (const auto &[name, text] : fields)
            ASSERT_TRUE(tester.type(QString::fromLatin1(name), text)) << name;
        ASSERT_TRUE(tester.tap(QStringLiteral("accountButton")));
    }
};

TEST_F(AccountScreensTest, TheRightPasswordStoresTokenAndProfileAndRestartsTheRoot)
{
    LoginViewController *login = openLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(loginFlow(login)->isNavigationBarHidden());
    submit({{"phoneNumberTextField", kPhone}, {"passwordTextField", kPassword}});
    ASSERT_TRUE(waitForOutcome(login));
    EXPECT_EQ(login->hud->indicator(), ui::ProgressOverlay::Indicator::Success);
    EXPECT_EQ(login->hud->detailText(), QStringLiteral("Login successfully"));

    const UserManager &user = UserManager::shared();
    EXPECT_FALSE(user.auth().isEmpty());
    EXPECT_GT(user.id(), 0);
    EXPECT_EQ(user.userPhoneNumber(), kPhone);
    EXPECT_FALSE(user.userNicName().isEmpty());
    EXPECT_FALSE(user.userEmail().isEmpty());

    // The password travelled as its digest; the push token went out and was moved to the viewer.
    const QList<QJsonObject> logins = requestsTo(QStringLiteral("api/v1/login"));
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].value("password").toString(), test::passwordDigest(kPassword));
    ASSERT_TRUE(test::waitUntil([&] { return requestsTo(QStringLiteral("updatetoken")).size() == 1; }, 20000));
    EXPECT_EQ(requestsTo(QStringLiteral("sendtoken")).size(), 1);
    EXPECT_EQ(requestsTo(QStringLiteral("updatetoken"))[0].value("newToken").toString(), user.auth());
    EXPECT_EQ(requestsTo(QStringLiteral("myInfo")).size(), 1);

    EXPECT_EQ(rootResets, 0) << "the root waits for the success overlay";
    settle(2.5);
    EXPECT_EQ(rootResets, 1);
}

TEST_F(AccountScreensTest, AWrongPasswordShowsTheErrorAndStoresNothing)
{
    DefaultsStore::standard().setValue("userNicName", QStringLiteral("before"));
    LoginViewController *login = openLogin();
    ASSERT_NE(login, nullptr);
    submit({{"phoneNumberTextField", kPhone}, {"passwordTextField", QStringLiteral("wrong-password")}});
    ASSERT_TRUE(waitForOutcome(login));
    EXPECT_EQ(login->hud->indicator(), ui::ProgressOverlay::Indicator::Error);
    EXPECT_FALSE(login->hud->detailText().isEmpty());
    EXPECT_TRUE(UserManager::shared().auth().isEmpty());
    EXPECT_EQ(UserManager::shared().userNicName(), QStringLiteral("before"));
    EXPECT_TRUE(requestsTo(QStringLiteral("myInfo")).isEmpty());
    settle(2.5);
    EXPECT_EQ(rootResets, 0);
    EXPECT_EQ(loginFlow(login)->topViewController(), login) << "the viewer stays with the typed texts";
    EXPECT_EQ(login->loginView()->phoneNumberTextField()->text(), kPhone);
}

// On a device whose data folder cannot be written, a login shown as done is gone at the next launch.
TEST_F(AccountScreensTest, ALoginThatCannotBeStoredIsToldAndLeavesTheViewerLoggedOut)
{
    test::ScopedFileDefaults files;
    sandbox.pointClientAtService();
    DefaultsStore::standard().setValue("userNicName", QStringLiteral("before"));
    LoginViewController *login = openLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(files.block());
    submit({{"phoneNumberTextField", kPhone}, {"passwordTextField", kPassword}});
    ASSERT_TRUE(waitForOutcome(login));
    EXPECT_EQ(login->hud->indicator(), ui::ProgressOverlay::Indicator::Error);
    EXPECT_EQ(login->hud->detailText(), QString::fromUtf8(LoginViewModel::kLoginNotSavedText));
    EXPECT_TRUE(UserManager::shared().auth().isEmpty()) << "as the next launch finds it";
    EXPECT_EQ(UserManager::shared().userNicName(), QStringLiteral("before"));
    settle(2.5);
    EXPECT_EQ(rootResets, 0);
    EXPECT_EQ(loginFlow(login)->topViewController(), login) << "the viewer can try again";
    EXPECT_TRUE(files.restart().string("auth").isEmpty());

    // With the folder back, the same form logs in and the token is there after a restart.
    ASSERT_TRUE(tester.tap(QStringLiteral("accountButton")));
    ASSERT_TRUE(test::waitUntil([&] { return login->hud->indicator() == ui::ProgressOverlay::Indicator::Success; }, 20000));
    EXPECT_FALSE(files.restart().string("auth").isEmpty());
}

TEST_F(AccountScreensTest, ASignInWhoseProfileFetchFailsShowsNothingOfThePreviousViewer)
{
    struct Case {
        const char *name;
        QJsonObject control;
    };
    const Case cases[] = {
        {"fetch fails", QJsonObject{{"fail", "myInfo"}}},
        {"fetch refused", QJsonObject{{"refuse", "myInfo"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(sandbox.process().control(QJsonObject{{"reset", true}}).status, 200);
        ASSERT_EQ(sandbox.process().control(c.control).status, 200);
        DefaultsStore &store = DefaultsStore::standard();
        store.setValue("auth", QString());
        store.setValue("id", 99);
        store.setValue("userNicName", QStringLiteral("Previous viewer"));
        store.setValue("userEmail", QStringLiteral("previous@example.com"));
        store.setValue("userImageProfile", QStringLiteral("http://127.0.0.1:1/previous.jpg"));
        store.setValue("about", QStringLiteral("The previous viewer's own words"));

        LoginViewController *login = openLogin();
        ASSERT_NE(login, nullptr);
        submit({{"phoneNumberTextField", kPhone}, {"passwordTextField", kPassword}});
        ASSERT_TRUE(waitForOutcome(login));
        EXPECT_EQ(login->hud->indicator(), ui::ProgressOverlay::Indicator::Error);
        const UserManager &user = UserManager::shared();
        EXPECT_FALSE(user.auth().isEmpty()) << "the new viewer counts as logged in";
        EXPECT_EQ(user.id(), 0);
        EXPECT_TRUE(user.userNicName().isEmpty());
        EXPECT_TRUE(user.userEmail().isEmpty());
        EXPECT_TRUE(user.userImageProfile().isEmpty());
        EXPECT_TRUE(user.about().isEmpty());
        settle(2.5);
        ASSERT_TRUE(login->navigationCloseButton);
        QTest::mouseClick(login->navigationCloseButton, Qt::LeftButton);
        settle();
        test::ScreenTester::flushDeletes();
    }
}

TEST_F(AccountScreensTest, SignUpRefusalsShowTheServicesMessagesAndANewAccountCanLogIn)
{
    LoginViewController *login = openLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(tester.tap(QStringLiteral("footerAccountButton")));
    settle();
    auto *signUp = dynamic_cast<RegisterViewController *>(loginFlow(login)->topViewController());
    ASSERT_NE(signUp, nullptr);
    AccountView *form = signUp->registerView();

    struct Case {
        QString name, phone, email, password, shown;
    };
    const Case cases[] = {
        {"Newcomer", kPhone, "new@lumo.test", "secret1", "The phone has already been taken."},
        {"Newcomer", "07711111111", "not-an-address", "secret1", "The email must be a valid email address."},
        {"Abc", "07711111111", "new@lumo.test", "secret1", "The nicename must be at least 4 characters."},
        {"Newcomer", "0771", "new@lumo.test", "secret1", "The phone must be 11 digits."},
        {"Newcomer", "07711111111", "new@lumo.test", "12345", "Password must be at least 6 char"},
        {"Newcomer", "", "new@lumo.test", "secret1", "All fields are required"},
    };
    for (const Case &c : cases) {
        form->nameTextField()->setText(c.name);
        form->phoneNumberTextField()->setText(c.phone);
        form->emailAddressTextField()->setText(c.email);
        form->passwordTextField()->setText(c.password);
        ASSERT_TRUE(tester.tap(QStringLiteral("accountButton")));
        ASSERT_TRUE(waitForOutcome(signUp)) << c.shown.toStdString();
        EXPECT_EQ(signUp->hud->indicator(), ui::ProgressOverlay::Indicator::Error) << c.shown.toStdString();
        EXPECT_EQ(signUp->hud->detailText(), c.shown);
        settle(2.5);
    }
    EXPECT_EQ(requestsTo(QStringLiteral("joinV2")).size(), 4) << "the local checks send nothing";

    form->phoneNumberTextField()->setText(QStringLiteral("07711111111"));
    form->passwordTextField()->setText(QStringLiteral("secret1"));
    ASSERT_TRUE(tester.tap(QStringLiteral("accountButton")));
    ASSERT_TRUE(waitForOutcome(signUp));
    EXPECT_EQ(signUp->hud->detailText(), QStringLiteral("Register successfully"));
    EXPECT_TRUE(UserManager::shared().auth().isEmpty()) << "signing up does not log in";
    settle(2.5);
    EXPECT_EQ(loginFlow(login)->topViewController(), login) << "back to the login screen";

    ASSERT_TRUE(loginWithViewModel(QStringLiteral("07711111111"), QStringLiteral("secret1")));
    EXPECT_EQ(UserManager::shared().userNicName(), QStringLiteral("Newcomer"));
    EXPECT_EQ(UserManager::shared().userEmail(), QStringLiteral("new@lumo.test"));
}

TEST_F(AccountScreensTest, RecoveryForAKnownPhoneReturnsToLoginAndAnUnknownOneStays)
{
    LoginViewController *login = openLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(tester.tap(QStringLiteral("forgotPasswordButton")));
    settle();
    auto *recovery = dynamic_cast<ForgetPasswordViewController *>(loginFlow(login)->topViewController());
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(recovery->footerView(), nullptr);

    submit({{"phoneNumberTextField", QStringLiteral("07799999999")}});
    ASSERT_TRUE(waitForOutcome(recovery));
    EXPECT_EQ(recovery->hud->indicator(), ui::ProgressOverlay::Indicator::Error);
    settle(2.5);
    EXPECT_EQ(loginFlow(login)->topViewController(), recovery);

    recovery->forgetPasswordView()->phoneNumberTextField()->setText(kPhone);
    ASSERT_TRUE(tester.tap(QStringLiteral("accountButton")));
    ASSERT_TRUE(waitForOutcome(recovery));
    EXPECT_EQ(recovery->hud->detailText(), QStringLiteral("Send password successfully on your email, please check"));
    settle(2.5);
    EXPECT_EQ(loginFlow(login)->topViewController(), login);
    const QList<QJsonObject> sent = requestsTo(QStringLiteral("recoveryWthPhone"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].value("phone").toString(), kPhone);
}

TEST_F(AccountScreensTest, TheCloseButtonDismissesTheWholeLoginFlow)
{
    LoginViewController *login = openLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(tester.tap(QStringLiteral("footerAccountButton")));
    settle();
    ASSERT_TRUE(tester.tap(QStringLiteral("footerAccountButton"))) << "Login to your account";
    settle();
    EXPECT_EQ(loginFlow(login)->topViewController(), login);
    ASSERT_TRUE(login->navigationCloseButton);
    QTest::mouseClick(login->navigationCloseButton, Qt::LeftButton);
    settle();
    test::ScreenTester::flushDeletes();
    EXPECT_EQ(nav->visibleViewController(), opener);
}

} // namespace
} // namespace lumo
