#include "platform/download/BackgroundDownloadManager.h"
#include "platform/ui/image/ImageView.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "support/Prerequisite.h"
#include "support/TlsService.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkDiskCache>
#include <QtNetwork/QSslSocket>

#include <optional>

using lumo::test::TlsIdentity;
using lumo::test::TlsService;
using lumo::test::waitUntil;

// The service's https addresses load only from a server whose certificate an authority the system
// trusts issued for that address: pictures and downloads each keep their own access manager, and
// both must verify as the request layer does (HttpTest).
namespace {

enum class Certificate { IssuedForTheAddress, IssuedForAnotherName, SelfSigned };

struct ServerCase {
    const char *name;
    Certificate certificate;
    bool trusted;
};

void PrintTo(const ServerCase &server, std::ostream *out)
{
    *out << server.name;
}

QImage solid(const QColor &colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray pngOf(const QColor &colour)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    solid(colour).save(&buffer, "PNG");
    return bytes;
}

/// Keeps the finished file (moved to its destination) or the reason the download failed.
class DownloadEnd : public lumo::download::BackgroundDownloadDelegate {
public:
    explicit DownloadEnd(QString destination) : m_destination(std::move(destination)) {}
    void downloadProgress(int, const lumo::download::TaskProgress &) override {}
    void downloadFinishedAt(int, const QString &temporaryPath) override { finished = QFile::rename(temporaryPath, m_destination); }
    void downloadFailed(int, const QString &reason) override { failure = reason; }
    bool ended() const { return finished || failure; }

    bool finished = false;
    std::optional<QString> failure;

private:
    QString m_destination;
};

class VerifiedServerTest : public ::testing::TestWithParam<ServerCase> {
protected:
    TlsIdentity identity()
    {
        switch (GetParam().certificate) {
        case Certificate::IssuedForTheAddress: return authority.issue(QStringLiteral("IP:127.0.0.1"));
        case Certificate::IssuedForAnotherName: return authority.issue(QStringLiteral("DNS:elsewhere.test"));
        case Certificate::SelfSigned: return authority.selfSigned(QStringLiteral("IP:127.0.0.1"));
        }
        return TlsIdentity();
    }

    lumo::test::TestAuthority authority;
};

} // namespace

TEST_P(VerifiedServerTest, APictureAndADownloadLoadOnlyWhenTheServerProvesItsAddress)
{
    LUMO_REQUIRE_PREREQUISITE(QSslSocket::supportsSsl(), "a TLS backend for Qt Network (OpenSSL 3)");
    ASSERT_TRUE(authority.ready()) << "could not make the test authority";
    const QByteArray png = pngOf(Qt::blue);
    TlsService server(identity(), TlsService::okAnswer(png, "image/png"));
    ASSERT_TRUE(server.ready()) << "could not make the server's certificate";

    QTemporaryDir cache, documents;
    lumo::ui::RemoteImageLoader::Options options;
    options.diskCacheDirectory = cache.path();
    lumo::ui::RemoteImageLoader loader(options);
    lumo::ui::ImageView view;
    std::optional<lumo::ui::RemoteImageLoader::Result> picture;
    loader.setImage(&view, server.url(QStringLiteral("/poster.png")), solid(Qt::gray),
                    [&](const lumo::ui::RemoteImageLoader::Result &r) { picture = r; });

    const QString destination = documents.filePath(QStringLiteral("film.mp4"));
    DownloadEnd download(destination);
    lumo::download::BackgroundDownloadManager manager(QStringLiteral("verified"), &download);
    manager.addTask(QStringLiteral("film.mp4"), server.url(QStringLiteral("/film.mp4")), destination);

    ASSERT_TRUE(waitUntil([&] { return picture.has_value() && download.ended(); }));
    if (GetParam().trusted) {
        EXPECT_TRUE(picture->error.isEmpty()) << picture->error.toStdString();
        EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::blue));
        ASSERT_TRUE(download.finished) << download.failure.value_or(QString()).toStdString();
        QFile file(destination);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), png);
        EXPECT_EQ(server.requests(), 2);
        return;
    }
    // Refused at the handshake: no request went out, nothing is shown, cached or written.
    EXPECT_TRUE(picture->image.isNull());
    EXPECT_TRUE(picture->error.startsWith(QLatin1String("SSL handshake failed"))) << picture->error.toStdString();
    EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::gray));
    EXPECT_FALSE(download.finished);
    ASSERT_TRUE(download.failure.has_value());
    EXPECT_TRUE(download.failure->startsWith(QLatin1String("SSL handshake failed"))) << download.failure->toStdString();
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(server.handshakes(), 2) << "one each, never tried again: the certificate will not change";
    lumo::test::drainEvents();
    EXPECT_TRUE(QDir(documents.path()).isEmpty(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot));
    QNetworkDiskCache disk;
    disk.setCacheDirectory(cache.path());
    EXPECT_FALSE(disk.metaData(server.url(QStringLiteral("/poster.png"))).isValid());
}

INSTANTIATE_TEST_SUITE_P(Certificates, VerifiedServerTest,
                         ::testing::Values(ServerCase{"IssuedForTheAddress", Certificate::IssuedForTheAddress, true},
                                           ServerCase{"IssuedForAnotherName", Certificate::IssuedForAnotherName, false},
                                           ServerCase{"SelfSigned", Certificate::SelfSigned, false}),
                         [](const auto &info) { return std::string(info.param.name); });
