// The language chooser and the family-mode row, and screenshots of the account screens in
// English and Arabic.

#include "account/family/FamilyModeView.h"
#include "account/form/AccountView.h"
#include "account/language/ChangeLanguageView.h"
#include "account/login/LoginViewController.h"
#include "account/recover/ForgetPasswordViewController.h"
#include "account/register/RegisterViewController.h"
#include "account/settings/ProfileSettingsViewController.h"
#include "core/user/LanguageManager.h"
#include "platform/l10n/Localization.h"
#include "platform/store/DefaultsStore.h"
#include "platform/ui/components/Alert.h"
#include "platform/ui/components/PopupPresenter.h"
#include "platform/ui/components/RadioButtonGroup.h"
#include "platform/ui/components/Switch.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/root/RootLookups.h"
#include "shell/sidemenu/SideMenuViewController.h"
#include "shell/support/ScreenFixture.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"
#include "support/ui/Alerts.h"

namespace lumo {
namespace {

class LanguageTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        setLanguage(QStringLiteral("en"));
        test::ScreenFixture::SetUp();
    }

    void TearDown() override
    {
        if (ui::PopupPresenter::shared().isDisplaying())
            ui::PopupPresenter::shared().dismiss();
        test::ScreenFixture::TearDown();
        setLanguage(QStringLiteral("en"));
    }

    static void setLanguage(const QString &code)
    {
        Localization::shared().setLanguageCode(code);
        ui::applyLanguageDirection(code);
        LanguageManager::shared().languageType = languageTypeForCode(code);
    }

    /// The chooser as the side menu shows it, with the side menu's data source as its delegate.
    ChangeLanguageView *openChooser()
    {
        auto *menu = new SideMenuViewController(std::make_unique<SideMenuListViewModel>());
        nav->pushViewController(menu, false);
        settle();
        menu->sideMenuDataSource().didSelectSideMenuItem(SideMenuCase::changeLanguage);
        settle();
        return qobject_cast<ChangeLanguageView *>(ui::PopupPresenter::shared().currentContent());
    }
};

TEST_F(LanguageTest, TheChooserOpensOnTheCurrentLanguageAndATapSelectsOneRowAlone)
{
    struct Case {
        LanguageType current;
        bool english, arabic;
    };
    for (const Case &c : {Case{LanguageType::english, true, false}, Case{LanguageType::arabic, false, true},
                          Case{LanguageType::kurdish, false, false}}) {
        LanguageManager::shared().languageType = c.current;
        ChangeLanguageView chooser;
        EXPECT_EQ(chooser.englishCell()->isSelected(), c.english) << rawValue(c.current).toStdString();
        EXPECT_EQ(chooser.arabicCell()->isSelected(), c.arabic) << rawValue(c.current).toStdString();
        EXPECT_EQ(chooser.englishCell()->languageType(), LanguageType::english);
        EXPECT_EQ(chooser.arabicCell()->languageType(), LanguageType::arabic);
    }

    LanguageManager::shared().languageType = LanguageType::english;
    ChangeLanguageView *chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(tester.tap(QStringLiteral("arabicLanguageCell")));
    EXPECT_TRUE(chooser->arabicCell()->isSelected());
    EXPECT_FALSE(chooser->englishCell()->isSelected());
    ASSERT_TRUE(tester.tap(QStringLiteral("arabicLanguageCell")));
    EXPECT_TRUE(chooser->arabicCell()->isSelected()) << "a selected row stays selected";
    EXPECT_EQ(LanguageManager::shared().languageType, LanguageType::english) << "nothing changes before Save";
}

TEST_F(LanguageTest, WithKurdishActiveSaveWaitsForARow)
{
    LanguageManager::shared().languageType = LanguageType::kurdish;
    ChangeLanguageView *chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(tester.tap(QStringLiteral("saveLanguageButton")));
    settle();
    EXPECT_EQ(ui::PopupPresenter::shared().currentContent(), chooser) << "the card stays open";
    EXPECT_EQ(LanguageManager::shared().languageType, LanguageType::kurdish);
    EXPECT_TRUE(test::presentedAlerts(window.get()).isEmpty());
}

TEST_F(LanguageTest, SavingArabicAsksForARestartAndTheNextRootIsRightToLeft)
{
    ChangeLanguageView *chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    // The row's language decides, however its label is translated.
    chooser->arabicCell()->languageLabel()->setText(QStringLiteral("العربية"));
    ASSERT_TRUE(tester.tap(QStringLiteral("arabicLanguageCell")));
    ASSERT_TRUE(tester.tap(QStringLiteral("saveLanguageButton")));
    settle();
    EXPECT_FALSE(ui::PopupPresenter::shared().isDisplaying()) << "Save closes the card";
    EXPECT_EQ(LanguageManager::shared().languageType, LanguageType::arabic);
    const QList<ui::Alert *> alerts = test::presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->title(), QStringLiteral("Change language"));
    EXPECT_EQ(alerts[0]->message(), QStringLiteral("You need to restart the app to effect for changing language"));
    EXPECT_EQ(test::alertButtonTitles(alerts[0]), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(DefaultsStore::standard().value(QString::fromLatin1(kPreferredLanguageKey)).toString(),
              QStringLiteral("ar"))
        << "the choice is kept for the next start";

    // The next start takes the recorded language, and the root it makes is laid out right to left.
    Localization::shared().reset();
    const QString code = Localization::shared().currentLanguageCode();
    EXPECT_EQ(code, QStringLiteral("ar"));
    ui::applyLanguageDirection(code);
    std::unique_ptr<ui::NavigationController> root(makeRootNavigationController());
    EXPECT_EQ(root->view()->layoutDirection(), Qt::RightToLeft);
}

TEST(FamilyModeTest, TheSwitchShowsTheStoredFlagAndStoresEveryTapAtOnce)
{
    test::ScopedDefaults defaults;
    {
        FamilyModeView row;
        EXPECT_FALSE(row.familyModeSwitch()->isChecked()) << "no stored value reads as off";
        EXPECT_FALSE(defaults.store().value("isScissor").isValid()) << "building the row stores nothing";
    }
    defaults.store().setValue("isScissor", QStringLiteral("yes"));
    EXPECT_FALSE(FamilyModeView().familyModeSwitch()->isChecked()) << "a value that is not a flag reads as off";

    QWidget window;
    auto *row = new FamilyModeView(&window);
    row->setGeometry(0, 0, 390, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("Family mode"));
    QTest::mouseClick(row->familyModeSwitch(), Qt::LeftButton);
    EXPECT_EQ(defaults.store().value("isScissor"), QVariant(true));
    FamilyModeView later;
    EXPECT_TRUE(later.familyModeSwitch()->isChecked()) << "a row built afterwards shows the new value";
    QTest::mouseClick(row->familyModeSwitch(), Qt::LeftButton);
    EXPECT_EQ(defaults.store().value("isScissor"), QVariant(false)) << "twice leaves it as it was";
}

class AccountScreenshots : public LanguageTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(AccountScreenshots, FormsProfileAndChooserFitAndMirror)
{
    const QString code = QString::fromLatin1(GetParam());
    setLanguage(code);
    rebuildWindow();
    const bool rtl = code == QStringLiteral("ar");

    DefaultsStore::standard().setValue("userNicName", QStringLiteral("Sara Karim"));
    DefaultsStore::standard().setValue("userEmail", QStringLiteral("sara@lumo.test"));
    DefaultsStore::standard().setValue("userPhoneNumber", QStringLiteral("07700000001"));
    DefaultsStore::standard().setValue("about", QStringLiteral("Films at night."));
    DefaultsStore::standard().setValue("gender", 2);

    auto *login = new LoginViewController;
    nav->present(new ui::NavigationController(login), false);
    settle();
    AccountView *form = login->loginView();
    EXPECT_EQ(form->titleLabel()->text(), QStringLiteral("Login")) << "the form stays in English";
    EXPECT_EQ(form->forgotPasswordButton()->text(), QStringLiteral("Forgot your password?"));
    // Every placed field is whole inside the form, and the rows do not overlap.
    const QRect phone = form->phoneNumberTextField()->geometry();
    const QRect password = form->passwordTextField()->geometry();
    EXPECT_TRUE(form->rect().contains(phone));
    EXPECT_TRUE(form->rect().contains(password));
    EXPECT_FALSE(phone.intersects(password));
    EXPECT_GE(phone.height(), form->phoneNumberTextField()->minimumSizeHint().height());
    EXPECT_EQ(form->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
    EXPECT_FALSE(tester.screenshot(QStringLiteral("account_login_") + code).isEmpty());

    ASSERT_TRUE(tester.tap(QStringLiteral("footerAccountButton")));
    settle();
    auto *signUp = dynamic_cast<RegisterViewController *>(login->navigationController()->topViewController());
    ASSERT_NE(signUp, nullptr);
    EXPECT_TRUE(signUp->registerView()->nameTextField()->isVisible());
    EXPECT_FALSE(signUp->registerView()->forgotPasswordButton()->isVisible());
    EXPECT_FALSE(tester.screenshot(QStringLiteral("account_register_") + code).isEmpty());
    login->navigationController()->popViewController(false);
    settle();

    ASSERT_TRUE(tester.tap(QStringLiteral("forgotPasswordButton")));
    settle();
    auto *recovery = dynamic_cast<ForgetPasswordViewController *>(login->navigationController()->topViewController());
    ASSERT_NE(recovery, nullptr);
    AccountView *recover = recovery->forgetPasswordView();
    EXPECT_TRUE(recover->phoneNumberTextField()->isVisible());
    for (QWidget *hidden : QList<QWidget *>{recover->passwordTextField(), recover->nameTextField(),
                                            recover->emailAddressTextField(), recover->forgotPasswordButton()})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(recover->accountButton()->text(), QStringLiteral("Send code"));
    EXPECT_FALSE(tester.screenshot(QStringLiteral("account_recover_") + code).isEmpty());
    login->dismiss(false);
    settle();

    auto *profile = new ProfileSettingsViewController;
    nav->pushViewController(profile, false);
    settle();
    EXPECT_TRUE(profile->femaleRadioButton()->isSelected());
    const QRect male = profile->maleRadioButton()->geometry();
    const QRect female = profile->femaleRadioButton()->geometry();
    EXPECT_FALSE(male.intersects(female));
    EXPECT_EQ(rtl, male.x() > female.x()) << "the gender buttons mirror";
    EXPECT_FALSE(tester.screenshot(QStringLiteral("account_profile_settings_") + code).isEmpty());
    nav->popToRootViewController(false);
    settle();

    auto *chooser = new ChangeLanguageView;
    ui::PopupPresenter::shared().display(chooser, makePopupAttributes(ui::PopupAttributes::Position::Bottom),
                                         opener->view());
    settle();
    const QRect english = chooser->englishCell()->geometry();
    const QRect arabic = chooser->arabicCell()->geometry();
    EXPECT_FALSE(english.intersects(arabic));
    EXPECT_TRUE(chooser->cardRect().contains(chooser->saveButton()->geometry()));
    EXPECT_TRUE(chooser->cardRect().contains(english));
    EXPECT_EQ(chooser->mapTo(window.get(), chooser->rect().bottomLeft()).y(), window->height() - 1)
        << "the card rests on the bottom edge";
    EXPECT_LE(arabic.bottom(), chooser->saveButton()->geometry().top());
    const QRect ring = chooser->englishCell()->radioButton()->geometry();
    EXPECT_EQ(rtl, ring.center().x() < english.width() / 2) << "the radio button sits at the trailing end";
    EXPECT_FALSE(tester.screenshot(QStringLiteral("account_language_") + code).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, AccountScreenshots, ::testing::Values("en", "ar"));

} // namespace
} // namespace lumo
