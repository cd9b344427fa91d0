#include "core/user/AppVersion.h"
#include "core/user/LanguageManager.h"
#include "core/user/UserManager.h"
#include "core/support/ScopedDefaults.h"
#include "platform/device/DeviceInfo.h"

#include <gtest/gtest.h>

using lumo::UserManager;

TEST(UserManager, FreshInstallReadsFallbacks)
{
    lumo::test::ScopedDefaults defaults;
    const UserManager &user = UserManager::shared();
    for (const QString &text : {user.auth(), user.host(), user.basicAuthUser(), user.basicAuthPassword(),
                                user.userNicName(), user.userEmail(), user.about(), user.userPhoneNumber(),
                                user.userImageProfile(), user.fb(), user.insta(), user.twitter(), user.birthday(),
                                user.userAddress(), user.fcmToken()})
        EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(user.id(), 0);
    EXPECT_EQ(user.gender(), 0);
    EXPECT_TRUE(user.beta());
    EXPECT_TRUE(user.isShowTV());
    EXPECT_FALSE(user.isLoggedIn());
}

TEST(UserManager, ValuesOfAnotherTypeReadAsFallback)
{
    lumo::test::ScopedDefaults defaults;
    auto &store = UserManager::shared().userDefaults();
    store.setValue(QStringLiteral("id"), QStringLiteral("12"));
    store.setValue(QStringLiteral("beta"), QStringLiteral("false"));
    store.setValue(QStringLiteral("isShowTV"), 0);
    store.setValue(QStringLiteral("auth"), 42);
    store.setValue(QStringLiteral("gender"), true);
    const UserManager &user = UserManager::shared();
    EXPECT_EQ(user.id(), 0);
    EXPECT_TRUE(user.beta());
    EXPECT_TRUE(user.isShowTV());
    EXPECT_TRUE(user.auth().isEmpty());
    EXPECT_EQ(user.gender(), 0);

    store.setValue(QStringLiteral("id"), 12);
    store.setValue(QStringLiteral("beta"), false);
    EXPECT_EQ(user.id(), 12);
    EXPECT_FALSE(user.beta());
}

TEST(UserManager, LogoutKeepsTheProfile)
{
    lumo::test::ScopedDefaults defaults;
    auto &store = UserManager::shared().userDefaults();
    store.setValue(QStringLiteral("auth"), QStringLiteral("token"));
    store.setValue(QStringLiteral("userNicName"), QStringLiteral("Dara"));
    EXPECT_TRUE(UserManager::shared().isLoggedIn());
    store.setValue(QStringLiteral("auth"), QString());
    EXPECT_FALSE(UserManager::shared().isLoggedIn());
    EXPECT_EQ(UserManager::shared().userNicName(), QStringLiteral("Dara"));
}

TEST(LanguageType, RawValuesAreExactAndCodesMapAsAtLaunch)
{
    EXPECT_FALSE(lumo::languageTypeFromRawValue(QStringLiteral("english")).has_value());
    EXPECT_FALSE(lumo::languageTypeFromRawValue(QStringLiteral("Kurdish ")).has_value());
    EXPECT_EQ(lumo::languageTypeFromRawValue(QStringLiteral("Kurdish")), lumo::LanguageType::kurdish);
    EXPECT_EQ(lumo::rawValue(lumo::LanguageType::arabic), QStringLiteral("Arabic"));
    EXPECT_EQ(lumo::languageTypeForCode(QStringLiteral("en")), lumo::LanguageType::english);
    EXPECT_EQ(lumo::languageTypeForCode(QStringLiteral("ar")), lumo::LanguageType::arabic);
    EXPECT_EQ(lumo::languageTypeForCode(QStringLiteral("ku")), lumo::LanguageType::kurdish);
    EXPECT_EQ(lumo::languageTypeForCode(QStringLiteral("fr")), lumo::LanguageType::kurdish);
    EXPECT_EQ(lumo::languageTypeForCode(QStringLiteral("en-GB")), lumo::LanguageType::kurdish);
}

TEST(AppVersion, AbsentVersionReadsAsNothingOrEmpty)
{
    lumo::DeviceInfo::current().overrideAppVersion(std::nullopt);
    EXPECT_FALSE(lumo::appVersion().has_value());
    EXPECT_TRUE(lumo::currentAppVersion().isEmpty());
    lumo::DeviceInfo::current().reset();
    EXPECT_EQ(lumo::currentAppVersion(), QStringLiteral(LUMO_APP_VERSION));
}
