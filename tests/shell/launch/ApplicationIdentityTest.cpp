#include "shell/launch/Application.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

using namespace lumo;

namespace {

/// Puts the process names and the XDG variables back as they were.
class ApplicationIdentity : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        for (const char *name : kVariables)
            saved.append(qgetenv(name));
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        // What the program was named before: the organisation folder above the application's.
        QCoreApplication::setOrganizationName(QStringLiteral("Lumo Dorudu"));
        QCoreApplication::setApplicationName(QStringLiteral("Lumo Dorudu"));
    }
    void TearDown() override
    {
        for (int i = 0; i < saved.size(); ++i) {
            if (saved[i].isEmpty())
                qunsetenv(kVariables[i]);
            else
                qputenv(kVariables[i], saved[i]);
        }
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(application);
        QGuiApplication::setApplicationDisplayName(display);
    }

    static constexpr const char *kVariables[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"};
    QTemporaryDir home;
    QList<QByteArray> saved;
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    const QString display = QGuiApplication::applicationDisplayName();
};

TEST_F(ApplicationIdentity, DataCacheAndConfigurationEachLiveInOneLowerCaseFolder)
{
    setApplicationIdentity();

    const struct {
        QStandardPaths::StandardLocation location;
        const char *base;
    } cases[] = {
        {QStandardPaths::AppDataLocation, "data"},
        {QStandardPaths::AppLocalDataLocation, "data"},
        {QStandardPaths::CacheLocation, "cache"},
        {QStandardPaths::AppConfigLocation, "config"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(QStandardPaths::writableLocation(c.location),
                  home.filePath(QString::fromLatin1(c.base) + QStringLiteral("/lumo-dorudu")));
    }
    // Windows keep the product's name.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Lumo Dorudu"));
}

} // namespace
