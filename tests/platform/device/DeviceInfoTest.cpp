/*
 * Tests the device-information singleton against a scoped defaults store. The vendor identifier is
 * generated once and saved under a defaults key, and overrides can make values absent or change
 * the interface idiom until reset restores the defaults. TearDown resets the singleton so that
 * overrides made in one test do not carry into the next.
 */
#include "platform/device/DeviceInfo.h"
#include "core/support/ScopedDefaults.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using lumo::DeviceInfo;

class DeviceInfoTest : public ::testing::Test {
protected:
    void TearDown() override { DeviceInfo::current().reset(); }
    lumo::test::ScopedDefaults defaults;
};

TEST_F(DeviceInfoTest, VendorIdentifierIsMadeOnceAndKept)
{
    const auto first = DeviceInfo::current().identifierForVendor();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(DeviceInfo::current().identifierForVendor(), first);
    // The saved text must be uppercase hex in 8-4-4-4-12 groups, and uuidText of the returned
    // value must produce exactly that stored string.
    const QString text = defaults.store().string(QString::fromLatin1(lumo::kVendorIdentifierKey));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(DeviceInfo::uuidText(*first), text);
}

TEST_F(DeviceInfoTest, OverridesMakeValuesAbsentOrSwitchIdiom)
{
    DeviceInfo &info = DeviceInfo::current();
    ASSERT_TRUE(info.appVersion().has_value());
    EXPECT_EQ(*info.appVersion(), QStringLiteral(LUMO_APP_VERSION));
    info.overrideAppVersion(std::nullopt);
    info.overrideIdentifierForVendor(std::nullopt);
    info.setUserInterfaceIdiom(lumo::InterfaceIdiom::pad);
    info.overrideSystemVersion(QStringLiteral("16.4"));
    EXPECT_FALSE(info.appVersion().has_value());
    EXPECT_FALSE(info.identifierForVendor().has_value());
    EXPECT_EQ(info.userInterfaceIdiom(), lumo::InterfaceIdiom::pad);
    EXPECT_EQ(info.systemVersion(), QStringLiteral("16.4"));
    info.reset();
    EXPECT_TRUE(info.appVersion().has_value());
    EXPECT_EQ(info.userInterfaceIdiom(), lumo::InterfaceIdiom::phone);
}
