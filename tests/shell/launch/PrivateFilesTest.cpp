// What the application keeps on disk is the viewer's alone: after a start against the local
// content service and after a login, its data, cache and configuration folders are 0700 and
// every file in them 0600, whatever the umask, also where an earlier version left them open.

#include "account/login/LoginViewModel.h"
#include "platform/db/ObjectStore.h"
#include "platform/download/DocumentsFolder.h"
#include "platform/store/DefaultsStore.h"
#include "shell/root/ShellFixture.h"
#include "shell/support/ShellSandbox.h"
#include "support/Wait.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

#include <memory>

namespace lumo {
namespace {

// A minimal record type, so that start() can add one row through the object store and its database
// files are on disk for the mode checks.
struct Mark : db::Record {
    QString text;
    static const db::Table<Mark> &table()
    {
        // The function-local static builds the table description once, on the first call, binding
        // its single "text" column to the field; later calls return the same object.
        static const auto t = db::Table<Mark>("TestPrivateMark").column("text", &Mark::text);
        return t;
    }
};

// 0700 is written as both Owner and User flags because QFileInfo::permissions also reports the
// current user's bits. For a file the test user owns, both sets are present, so an equality check
// needs both.
constexpr QFileDevice::Permissions kFolderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
// 0600 in the same Owner-plus-User form.
constexpr QFileDevice::Permissions kFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
// 0644: what a file created under umask 022 gets, readable by group and others.
constexpr QFileDevice::Permissions kOpenFileMode = kFileMode | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// 0755: what a folder created under umask 022 gets.
constexpr QFileDevice::Permissions kOpenFolderMode =
    kFolderMode | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

class PrivateFilesTest : public test::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The temporary home must exist before the XDG variables are pointed into it.
        ASSERT_TRUE(m_home.isValid());
        // A common umask, under which new files would be readable by every account.
        m_umask = ::umask(022);
        // Each variable is saved, then set to a lowercased subfolder of the temporary home
        // (XDG_DATA_HOME becomes <home>/xdg_data_home), so every QStandardPaths location resolves
        // inside that home.
        for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
            m_saved.append({name, qgetenv(name)});
            qputenv(name, QFile::encodeName(m_home.filePath(QString::fromLatin1(name).toLower())));
        }
        // Starts from an empty documents folder, so the non-empty check at the end of start()
        // shows that the start chose one.
        download::setDocumentsFolder(QString());
    }

    void TearDown() override
    {
        // The shared object store is uninstalled before m_objects is destroyed, so nothing shared
        // points at a freed store. The environment and the umask are put back only after the
        // fixture's own teardown.
        ShellFixture::TearDown();
        if (m_objects)
            db::installSharedObjectStore(nullptr);
        m_objects.reset();
        m_defaults.reset();
        for (const auto &[name, value] : m_saved)
            qputenv(name, value);
        ::umask(m_umask);
    }

    // The three folders under check; with the redirected XDG variables, each one lies in the
    // temporary home.
    static QStringList folders()
    {
        return {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)};
    }

    /// What an earlier version left: open folders and files holding secrets.
    void leaveOpenFiles()
    {
        // In each folder this makes an "old" subfolder holding a two-byte JSON file, then sets the
        // file to 0644 and both folders to 0755, the modes umask 022 produces.
        for (const QString &folder : folders()) {
            ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/old")));
            QFile file(folder + QStringLiteral("/old/left.json"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("{}");
            file.close();
            ASSERT_TRUE(QFile::setPermissions(file.fileName(), kOpenFileMode));
            ASSERT_TRUE(QFile::setPermissions(folder + QStringLiteral("/old"), kOpenFolderMode));
            ASSERT_TRUE(QFile::setPermissions(folder, kOpenFolderMode));
        }
    }

    /// Every entry of the application's folders whose mode is not the private one, with its mode.
    static QStringList openEntries()
    {
        QStringList open;
        // The whole permission set is compared, so both an extra bit and a missing bit list the
        // entry. The mode is printed in hex Qt flags: a 0644 file shows as 6644 and a correct file
        // would be 6600.
        const auto check = [&open](const QFileInfo &entry) {
            const QFileDevice::Permissions expected = entry.isDir() ? kFolderMode : kFileMode;
            if (entry.permissions() != expected)
                open << QStringLiteral("%1 (%2)").arg(entry.filePath()).arg(int(entry.permissions()), 0, 16);
        };
        for (const QString &folder : folders()) {
            // A missing folder is listed as a failure, so the check cannot pass just because
            // nothing was created.
            if (!QFileInfo(folder).isDir()) {
                open << folder + QStringLiteral(" (missing)");
                continue;
            }
            check(QFileInfo(folder));
            // Hidden entries are included and subfolders are walked, so dot-files and the old/
            // subfolders are checked too.
            QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext())
                check(QFileInfo(it.next()));
        }
        return open;
    }

    /// The start as the program entry runs it, with the stores in their own places.
    void start()
    {
        // The defaults store is opened at its default path and installed before the launch, so the
        // application reads and writes through it.
        m_defaults = std::make_unique<FileDefaultsStore>(FileDefaultsStore::defaultPath());
        DefaultsStore::install(m_defaults.get());
        // The local content service must be up before the launch; on failure its output is
        // printed.
        ASSERT_TRUE(sandbox.start()) << sandbox.process().output().toStdString();
        launched = Application::shared().launch(std::make_unique<AppDelegate>());
        ASSERT_TRUE(launched);
        tester.setRoot(window());
        tester.advance(1.0);
        Application::shared().delegate()->persistentContainer();
        // Opens the object store at its default path, shares it, and adds one row, so its database
        // files exist.
        m_objects = std::make_unique<db::ObjectStore>(db::ObjectStore::defaultPath());
        ASSERT_TRUE(m_objects->isOpen()) << m_objects->lastError().toStdString();
        db::installSharedObjectStore(m_objects.get());
        Mark mark;
        mark.text = QStringLiteral("written");
        ASSERT_TRUE(m_objects->add(mark)) << m_objects->lastError().toStdString();
        ASSERT_FALSE(download::documentsFolder().isEmpty());
    }

    test::ShellSandbox sandbox;
    std::unique_ptr<FileDefaultsStore> m_defaults;
    std::unique_ptr<db::ObjectStore> m_objects;

private:
    QTemporaryDir m_home;
    mode_t m_umask = 0;
    QList<std::pair<const char *, QByteArray>> m_saved;
};

TEST_F(PrivateFilesTest, AfterAStartAndALoginEveryFolderIsTheOwnersAndEveryFileToo)
{
    // Open entries are made before the start, so the start has to tighten modes that already
    // exist, not just create private ones.
    leaveOpenFiles();
    start();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Each of these names must exist in the data folder, so the empty mode list cannot come from
    // files that were never written.
    for (const char *name : {"defaults.json", "objects.sqlite", "objects.sqlite-wal", "objects.sqlite-shm",
                             "Lumo_Dorudu.sqlite", "Documents"})
        EXPECT_TRUE(QFileInfo::exists(data + QLatin1Char('/') + QLatin1String(name))) << name;
    // The joined list is compared with empty text, so a failure prints every open entry and its
    // mode.
    EXPECT_EQ(openEntries().join(QLatin1Char('\n')).toStdString(), "") << "after the start";

    // The outer optional records whether the callback ran; the inner one holds the error, and
    // nullopt means the login succeeded.
    std::optional<std::optional<QString>> outcome;
    LoginViewModel{QStringLiteral("07700000001"), QStringLiteral("password1")}.login(
        [&](std::optional<QString> error) { outcome = error; });
    ASSERT_TRUE(test::waitUntil([&] { return outcome.has_value(); }, 20000));
    ASSERT_FALSE(outcome->has_value()) << outcome->value().toStdString();
    // Confirms that the defaults file now holds an "auth" key, so the second check covers a file
    // that carries the token.
    QFile stored(FileDefaultsStore::defaultPath());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.readAll().contains("\"auth\"")) << "the token is on disk";
    EXPECT_EQ(openEntries().join(QLatin1Char('\n')).toStdString(), "") << "after the login";
}

} // namespace
} // namespace lumo
