// What the composer takes as a post's media: the file's content decides whether it is a video,
// and a file larger than a post can carry is turned down before anything is sent.
#include "details/support/DetailsSandbox.h"
#include "shell/support/ScreenFixture.h"

#include "platform/media/MediaPlayer.h"
#include "shell/navigation/ControllerType.h"
#include "social/composer/AddSocialWallViewController.h"
#include "social/composer/ImagePickerController.h"
#include "support/ui/Alerts.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace lumo {
namespace {

class ComposerMediaChecksTest : public test::DetailsSandbox<test::ScreenFixture> {
protected:
    void SetUp() override
    {
        test::DetailsSandbox<test::ScreenFixture>::SetUp();
        MediaPlayer::setDefaultAudioOutput(QStringLiteral("null"));
        ImagePickerController::setFileChooser([this](QWidget *, const QString &, auto chosen) { chosen(nextFile); });
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        ImagePickerController::setFileChooser({});
        test::DetailsSandbox<test::ScreenFixture>::TearDown();
    }

    /// A file of `size` bytes that starts with `head` (the rest reads as zeros).
    QString makeFile(const QString &name, const QByteArray &head, qint64 size)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
        EXPECT_TRUE(file.resize(std::max<qint64>(size, head.size())));
        return file.fileName();
    }

    /// Picks `path` through the media button and returns the alert it brought, if any.
    QString chooseAndReadAlert(const QString &path)
    {
        nextFile = path;
        EXPECT_TRUE(tester.tap(QStringLiteral("addImagePost")));
        settle(0.1);
        const auto alerts = test::presentedAlerts(window.get());
        if (alerts.isEmpty())
            return {};
        const QString message = alerts.first()->message();
        test::tapAlertButton(tester, alerts.first(), 0);
        return message;
    }

    QTemporaryDir dir;
    QString nextFile;
};

/// The start of an MP4 file: its "ftyp" box.
const QByteArray kMp4Head = QByteArray::fromHex("00000018667479706d703432000000006d7034326973736f6d");

TEST_F(ComposerMediaChecksTest, TheFilesContentDecidesAndTooLargeAFileIsTurnedDown)
{
    signIn();
    opener->navigate(ControllerType::addSocialWall{});
    auto *screen = dynamic_cast<AddSocialWallViewController *>(nav->topViewController());
    ASSERT_NE(screen, nullptr);
    settle();

    const QString notAPost = QStringLiteral("This file is neither a photo nor a video that can be posted");
    const QString tooLarge = QStringLiteral("This file is larger than 60 MB, the most a post can carry");
    struct Case { const char *name; QByteArray head; qint64 size; QString alert; };
    const Case cases[] = {
        {"notes.mp4", "Shopping list: milk, bread, tea.\n", 0, notAPost},       // text with a video's name
        {"huge.mp4", kMp4Head, kMaxPostMediaBytes + 1, tooLarge},               // a video past the cap
        {"huge-as-text.txt", kMp4Head, kMaxPostMediaBytes + 1, tooLarge},       // a video whatever its name
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseAndReadAlert(makeFile(QString::fromLatin1(c.name), c.head, c.size)), c.alert);
        EXPECT_FALSE(screen->mediaToBeUpload.has_value()) << "nothing picked";
    }

    // A video at the cap is taken, whatever its name says.
    EXPECT_EQ(chooseAndReadAlert(makeFile(QStringLiteral("clip.bin"), kMp4Head, kMaxPostMediaBytes)), QString());
    ASSERT_TRUE(screen->mediaToBeUpload.has_value());
    EXPECT_FALSE(screen->mediaToBeUpload->isImage);

    // A picked video that has grown past the cap since is turned down at Post, and nothing is sent.
    ASSERT_TRUE(QFile::resize(screen->mediaToBeUpload->mediaFile, kMaxPostMediaBytes + 1));
    ASSERT_TRUE(tester.type(QStringLiteral("growingTextField"), QStringLiteral("Too big now")));
    ASSERT_TRUE(tester.tap(QStringLiteral("addPostButton")));
    settle(0.2);
    const auto alerts = test::presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->message(), tooLarge);
    EXPECT_FALSE(screen->isUploading());
    EXPECT_TRUE(requestsTo(QStringLiteral("addSocialPost")).isEmpty());
}

} // namespace
} // namespace lumo
