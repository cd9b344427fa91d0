// The wall's photo viewer and video player with addresses a post should never carry: other
// schemes, an SVG sent as a photo, a redirect to a local file. Each keeps its own ending.
#include "social/wall/WallMediaViewers.h"

#include "platform/download/DocumentsFolder.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/image/ImageView.h"
#include "support/ScriptedService.h"
#include "support/Wait.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using namespace lumo;
using namespace lumo::test;

namespace {

const char *const kForeignAddresses[] = {
    "fdclose://4294967299", "fd://0",           "file:///etc/hostname", "data:image/png;base64,iVBORw0KGgo=",
    "qrc:/images/logo.png", "smb://server/share/photo.png", "edl:///etc/hostname,0,2", "av://lavfi:testsrc",
};

/// Shows the photo viewer on `url` and waits for its ending: the photo or the message.
bool showsPhoto(const QUrl &url, QString *message)
{
    WallPhotoViewerController viewer({url}, 0);
    QWidget *view = viewer.view();
    view->resize(390, 844);
    view->show();
    const bool ended = waitUntil([&] { return !viewer.imageView()->image().isNull() || !viewer.messageLabel()->text().isEmpty(); });
    EXPECT_TRUE(ended) << url.toString().toStdString();
    *message = viewer.messageLabel()->text();
    return !viewer.imageView()->image().isNull();
}

} // namespace

TEST(WallMediaAddressTest, APhotoOfAnotherSchemeOrFormatIsNeverShown)
{
    QTemporaryDir local;
    const QString secret = local.filePath(QStringLiteral("me.png"));
    QImage mine(8, 8, QImage::Format_ARGB32);
    mine.fill(Qt::green);
    ASSERT_TRUE(mine.save(secret, "PNG"));

    ScriptedService service;
    const QByteArray svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                                          "width='8' height='8'><image xlink:href='%1' width='8' height='8'/></svg>")
                               .arg(QUrl::fromLocalFile(secret).toString()).toUtf8();
    service.on(QStringLiteral("/photo.jpg"), Reply{.status = 200, .body = svg, .contentType = "image/jpeg"});
    service.on(QStringLiteral("/moved.jpg"), Reply{.status = 302, .body = "", .contentType = "text/plain",
                                                   .headers = {{"Location", QUrl::fromLocalFile(secret).toEncoded()}}});
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        mine.save(&buffer, "PNG");
    }
    service.on(QStringLiteral("/real.png"), Reply{.status = 200, .body = png, .contentType = "image/png"});

    QList<QUrl> addresses;
    for (const char *address : kForeignAddresses)
        addresses << QUrl(QString::fromLatin1(address));
    addresses << QUrl::fromLocalFile(secret) << service.url(QStringLiteral("/photo.jpg")) << service.url(QStringLiteral("/moved.jpg"));
    for (const QUrl &url : addresses) {
        SCOPED_TRACE(url.toString().left(80).toStdString());
        QString message;
        EXPECT_FALSE(showsPhoto(url, &message));
        EXPECT_EQ(message, QStringLiteral("This photo cannot be shown."));
    }
    // A photo the service sends as a picture shows.
    QString message;
    EXPECT_TRUE(showsPhoto(service.url(QStringLiteral("/real.png")), &message)) << message.toStdString();
}

// A post's photo is the service's address wherever it points: a file:// address into the
// documents folder, where the downloads keep their posters, is refused like any other local file.
TEST(WallMediaAddressTest, APhotoAddressIntoTheDocumentsFolderIsNeverShown)
{
    QTemporaryDir documents;
    download::setDocumentsFolder(documents.path());
    const QString poster = documents.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001.png"));
    QImage stored(8, 8, QImage::Format_ARGB32);
    stored.fill(Qt::blue);
    ASSERT_TRUE(stored.save(poster, "PNG"));
    QString message;
    EXPECT_FALSE(showsPhoto(QUrl::fromLocalFile(poster), &message));
    EXPECT_EQ(message, QStringLiteral("This photo cannot be shown."));
    download::setDocumentsFolder({});
}

TEST(WallMediaAddressTest, AVideoOfAnotherSchemeIsNeverOpened)
{
    MediaPlayer::setDefaultAudioOutput(QStringLiteral("null"));
    for (const char *address : kForeignAddresses) {
        SCOPED_TRACE(address);
        WallVideoPlayerController player{QUrl(QString::fromLatin1(address))};
        QWidget *view = player.view();
        view->resize(390, 844);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !player.messageLabel()->text().isEmpty(); }));
        EXPECT_EQ(player.messageLabel()->text(), QStringLiteral("This video cannot be played right now."));
        EXPECT_FALSE(player.player()->isLoaded());
        EXPECT_EQ(player.player()->framesSinceLoad(), 0);
    }
}
