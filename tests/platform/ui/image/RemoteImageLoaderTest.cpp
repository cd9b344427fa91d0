#include "platform/ui/image/ImageReplies.h"

#include "platform/ui/image/ImageView.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "platform/download/DocumentsFolder.h"
#include "platform/net/ServiceAddress.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkDiskCache>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

using namespace lumo::ui;
using lumo::test::waitUntil;

namespace {

QColor colourOf(const QImage &image)
{
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

QByteArray pngOf(const QColor &colour)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    lumo::test::solidImage(colour).save(&buffer, "PNG");
    return bytes;
}

/// A green PNG followed by zeros up to one byte past the picture cap: it decodes when cut at the cap.
QByteArray pictureJustPastTheCap()
{
    QByteArray bytes = pngOf(Qt::green);
    bytes.append(QByteArray(qsizetype(lumo::net::kMaximumPictureBytes) + 1 - bytes.size(), '\0'));
    return bytes;
}

class RemoteImageLoaderTest : public ::testing::Test {
protected:
    std::unique_ptr<RemoteImageLoader> makeLoader()
    {
        RemoteImageLoader::Options options;
        options.diskCacheDirectory = cacheDir.path();
        return std::make_unique<RemoteImageLoader>(options);
    }

    QTemporaryDir cacheDir;
    lumo::test::ImageHost server;
    std::unique_ptr<RemoteImageLoader> loader = makeLoader();
    QImage placeholder = lumo::test::solidImage(Qt::gray);
};

} // namespace

TEST_F(RemoteImageLoaderTest, ShowsThePlaceholderUntilTheImageArrivesThenServesFromMemory)
{
    ImageView first;
    std::optional<RemoteImageLoader::Result> result;
    loader->setImage(&first, server.url(QStringLiteral("/red.png?delay=50")), placeholder,
        [&](const RemoteImageLoader::Result &r) { result = r; });
    EXPECT_EQ(colourOf(first.image()), QColor(Qt::gray));
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(colourOf(first.image()), QColor(Qt::red));
    EXPECT_EQ(result->source, RemoteImageLoader::Source::Network);
    EXPECT_TRUE(result->error.isEmpty());

    // A second view with the same address is filled at once, without asking the server again.
    ImageView second;
    std::optional<RemoteImageLoader::Result> hit;
    loader->setImage(&second, server.url(QStringLiteral("/red.png?delay=50")), placeholder,
        [&](const RemoteImageLoader::Result &r) { hit = r; });
    EXPECT_EQ(colourOf(second.image()), QColor(Qt::red));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->source, RemoteImageLoader::Source::Memory);
    EXPECT_EQ(server.count(QStringLiteral("/red.png")), 1);
}

TEST_F(RemoteImageLoaderTest, ALaterLoaderFindsTheImageOnDisk)
{
    QLabel label;
    bool done = false;
    loader->setImage(&label, server.url(QStringLiteral("/blue.png")), {}, [&](const auto &) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    loader.reset();

    auto restarted = makeLoader(); // empty memory, same disk folder
    QPushButton button;
    std::optional<RemoteImageLoader::Result> result;
    restarted->setImage(&button, server.url(QStringLiteral("/blue.png")), {},
        [&](const RemoteImageLoader::Result &r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->source, RemoteImageLoader::Source::Disk);
    EXPECT_EQ(colourOf(result->image), QColor(Qt::blue));
    EXPECT_FALSE(button.icon().isNull());
    EXPECT_EQ(server.count(QStringLiteral("/blue.png")), 1);
}

TEST_F(RemoteImageLoaderTest, AReusedViewNeverShowsTheImageOfItsEarlierRow)
{
    ImageView cell;
    int staleCompletions = 0;
    std::optional<RemoteImageLoader::Result> current;
    // Row 1's poster is slow; the cell is reused for row 2 before it arrives.
    loader->setImage(&cell, server.url(QStringLiteral("/red.png?delay=300")), placeholder,
        [&](const auto &) { ++staleCompletions; });
    ImageView other; // keeps row 1's download alive, as another visible cell would
    loader->setImage(&other, server.url(QStringLiteral("/red.png?delay=300")), placeholder);
    loader->setImage(&cell, server.url(QStringLiteral("/green.png")), placeholder,
        [&](const RemoteImageLoader::Result &r) { current = r; });
    EXPECT_EQ(colourOf(cell.image()), QColor(Qt::gray));

    ASSERT_TRUE(waitUntil([&] { return current.has_value() && colourOf(other.image()) == QColor(Qt::red); }));
    lumo::test::drainEvents();
    EXPECT_EQ(colourOf(cell.image()), QColor(QStringLiteral("green")));
    EXPECT_EQ(staleCompletions, 0);
}

TEST_F(RemoteImageLoaderTest, AReusedViewWithoutPlaceholderIsClearedAtOnce)
{
    QLabel cell;
    bool done = false;
    loader->setImage(&cell, server.url(QStringLiteral("/red.png")), {}, [&](const auto &) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_FALSE(cell.pixmap().isNull());

    loader->setImage(&cell, server.url(QStringLiteral("/yellow.png?delay=100")));
    EXPECT_TRUE(cell.pixmap().isNull()); // not row 1's poster while row 2's loads
}

TEST_F(RemoteImageLoaderTest, CancellingTheOnlyViewAbortsTheDownload)
{
    ImageView cell;
    int completions = 0;
    loader->setImage(&cell, server.url(QStringLiteral("/red.png?delay=300")), placeholder,
        [&](const auto &) { ++completions; });
    EXPECT_EQ(loader->downloadsInFlight(), 1);
    loader->cancel(&cell);
    EXPECT_EQ(loader->downloadsInFlight(), 0);
    EXPECT_TRUE(loader->currentUrl(&cell).isEmpty());

    {
        auto doomed = std::make_unique<ImageView>();
        loader->setImage(doomed.get(), server.url(QStringLiteral("/green.png?delay=100")));
    } // a destroyed view stops waiting too
    EXPECT_EQ(loader->downloadsInFlight(), 0);
    waitUntil([] { return false; }, 400);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(colourOf(cell.image()), QColor(Qt::gray));
}

TEST_F(RemoteImageLoaderTest, ViewsWaitingForTheSameAddressShareOneDownload)
{
    ImageView a, b;
    loader->setImage(&a, server.url(QStringLiteral("/cyan.png?delay=100")));
    loader->setImage(&b, server.url(QStringLiteral("/cyan.png?delay=100")));
    loader->setImage(&a, server.url(QStringLiteral("/cyan.png?delay=100"))); // asked again: no restart
    ASSERT_TRUE(waitUntil([&] { return !a.image().isNull() && !b.image().isNull(); }));
    EXPECT_EQ(server.count(QStringLiteral("/cyan.png")), 1);
}

struct FailureCase {
    const char *name;
    const char *path;
};

class RemoteImageFailureTest : public RemoteImageLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteImageFailureTest, KeepsThePlaceholderReportsTheErrorAndCachesNothing)
{
    ImageView view;
    std::optional<RemoteImageLoader::Result> result;
    loader->setImage(&view, server.url(QString::fromLatin1(GetParam().path)), placeholder,
        [&](const RemoteImageLoader::Result &r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->image.isNull());
    EXPECT_FALSE(result->error.isEmpty());
    EXPECT_EQ(colourOf(view.image()), QColor(Qt::gray));
    EXPECT_TRUE(loader->cachedImage(server.url(QString::fromLatin1(GetParam().path))).isNull());

    // Asked again, it goes back to the server instead of a cached failure.
    result.reset();
    loader->setImage(&view, server.url(QString::fromLatin1(GetParam().path)), placeholder,
        [&](const RemoteImageLoader::Result &r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->source, RemoteImageLoader::Source::Network);
}

INSTANTIATE_TEST_SUITE_P(Replies, RemoteImageFailureTest,
    ::testing::Values(FailureCase{"NotFoundWithAnImageBody", "/missing.png"},
        FailureCase{"BytesThatAreNoImage", "/garbage.png"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RemoteImageLoaderTest, AddressesThatAreNoImageAddressFailAtOnce)
{
    for (const QUrl &url : {QUrl(), QUrl(QStringLiteral("ftp://example.org/a.png")), QUrl(QStringLiteral("http:///a.png"))}) {
        ImageView view;
        std::optional<RemoteImageLoader::Result> result;
        loader->setImage(&view, url, placeholder, [&](const RemoteImageLoader::Result &r) { result = r; });
        ASSERT_TRUE(result.has_value()) << url.toString().toStdString();
        EXPECT_FALSE(result->error.isEmpty());
        EXPECT_EQ(colourOf(view.image()), QColor(Qt::gray));
    }
    EXPECT_EQ(loader->downloadsInFlight(), 0);
}

struct DiskEntryCase {
    const char *name;
    QByteArray (*stored)();
};

void PrintTo(const DiskEntryCase &entry, std::ostream *out)
{
    *out << entry.name;
}

class DamagedDiskEntryTest : public RemoteImageLoaderTest, public ::testing::WithParamInterface<DiskEntryCase> {};

// What lies in the cache folder is read as it came from the network: a stored entry that is no
// picture, or one past the cap, is fetched again rather than shown.
TEST_P(DamagedDiskEntryTest, IsFetchedAgain)
{
    ImageView view;
    bool done = false;
    loader->setImage(&view, server.url(QStringLiteral("/blue.png")), {}, [&](const auto &) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    loader.reset();

    {
        // Overwrite the stored bytes.
        QNetworkDiskCache disk;
        disk.setCacheDirectory(cacheDir.path());
        const QUrl url = server.url(QStringLiteral("/blue.png"));
        QNetworkCacheMetaData meta = disk.metaData(url);
        ASSERT_TRUE(meta.isValid());
        disk.remove(url);
        QIODevice *device = disk.prepare(meta);
        ASSERT_NE(device, nullptr);
        device->write(GetParam().stored());
        disk.insert(device);
    }

    auto restarted = makeLoader();
    std::optional<RemoteImageLoader::Result> result;
    restarted->setImage(&view, server.url(QStringLiteral("/blue.png")), {},
        [&](const RemoteImageLoader::Result &r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->source, RemoteImageLoader::Source::Network);
    EXPECT_EQ(colourOf(view.image()), QColor(Qt::blue));
    EXPECT_EQ(server.count(QStringLiteral("/blue.png")), 2);
}

INSTANTIATE_TEST_SUITE_P(Entries, DamagedDiskEntryTest,
    ::testing::Values(DiskEntryCase{"BytesThatAreNoImage", [] { return QByteArray("broken"); }},
        DiskEntryCase{"APicturePastTheCap", pictureJustPastTheCap}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RemoteImageLoaderTest, TheMemoryCacheKeepsToItsBudget)
{
    RemoteImageLoader::Options options; // no disk cache, room for about two 4x4 images
    options.memoryCacheBytes = 2 * 1024;
    RemoteImageLoader small(options);
    ImageView view;
    for (const char *colour : {"red", "green", "blue"}) {
        bool done = false;
        small.setImage(&view, server.url(QStringLiteral("/%1.png").arg(QLatin1String(colour))), {},
            [&](const auto &) { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
    EXPECT_TRUE(small.cachedImage(server.url(QStringLiteral("/red.png"))).isNull());
    EXPECT_FALSE(small.cachedImage(server.url(QStringLiteral("/blue.png"))).isNull());
}

namespace {

/// Starts `url` in a fresh view with the grey placeholder and waits for the load to end.
RemoteImageLoader::Result loadInto(RemoteImageLoader &loader, ImageView &view, const QUrl &url, const QImage &placeholder,
    lumo::net::AddressOrigin origin = lumo::net::AddressOrigin::Service)
{
    std::optional<RemoteImageLoader::Result> result;
    loader.setImage(&view, url, placeholder, [&](const RemoteImageLoader::Result &r) { result = r; }, origin);
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); })) << url.toString().toStdString();
    return result.value_or(RemoteImageLoader::Result{});
}

} // namespace

// Pictures come from the service's web addresses only: a local picture, one of the application's
// resources or an address of another scheme keeps the placeholder and nothing is read.
TEST_F(RemoteImageLoaderTest, PicturesOfOtherSchemesKeepThePlaceholderAndReadNothing)
{
    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("viewer.png"));
    lumo::test::solidImage(Qt::green).save(file, "PNG");
    const QString addresses[] = {
        QUrl::fromLocalFile(file).toString(),
        QStringLiteral("qrc:/images/placeholder.png"),
        QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngOf(Qt::green).toBase64()),
        QStringLiteral("fdclose://4294967299"),
        QStringLiteral("fd://3"),
        QStringLiteral("smb://server/share/poster.png"),
        QStringLiteral("edl://") + file,
        QStringLiteral("av://lavfi:testsrc"),
    };
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.left(60).toStdString());
        ImageView view;
        const RemoteImageLoader::Result result = loadInto(*loader, view, QUrl(address), placeholder);
        EXPECT_TRUE(result.image.isNull());
        EXPECT_TRUE(result.error.startsWith(QLatin1String("Refused the address"))) << result.error.toStdString();
        EXPECT_EQ(colourOf(view.image()), QColor(Qt::gray));
    }
    EXPECT_EQ(loader->downloadsInFlight(), 0);
}

// A downloaded poster lies in the documents folder: that one local picture is the application's
// own, when its caller says it stored it. The same address from the service is refused, shown
// before or not: where an address points does not make it the application's.
TEST_F(RemoteImageLoaderTest, ADownloadedPosterInTheDocumentsFolderShowsOnlyToItsOwnCaller)
{
    QTemporaryDir documents;
    lumo::download::setDocumentsFolder(documents.path());
    const QString poster = documents.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001.png"));
    lumo::test::solidImage(Qt::blue).save(poster, "PNG");
    const QUrl url = QUrl::fromLocalFile(poster);
    for (const bool shownBefore : {false, true}) {
        SCOPED_TRACE(shownBefore ? "after its own caller showed it" : "first");
        ImageView fromService;
        const RemoteImageLoader::Result refused = loadInto(*loader, fromService, url, placeholder);
        EXPECT_TRUE(refused.image.isNull());
        EXPECT_TRUE(refused.error.contains(QLatin1String("only http and https"))) << refused.error.toStdString();
        EXPECT_EQ(colourOf(fromService.image()), QColor(Qt::gray));

        ImageView own;
        const RemoteImageLoader::Result result = loadInto(*loader, own, url, placeholder, lumo::net::AddressOrigin::OwnFile);
        EXPECT_EQ(colourOf(result.image), QColor(Qt::blue));
        EXPECT_EQ(colourOf(own.image()), QColor(Qt::blue));
    }
    lumo::download::setDocumentsFolder({});
}

// A stored file is read like a download: a poster past the cap keeps the placeholder. Its reply
// has finished before any progress report, so only a check of what arrived can refuse it.
TEST_F(RemoteImageLoaderTest, ADownloadedPosterPastTheCapKeepsThePlaceholder)
{
    QTemporaryDir documents;
    lumo::download::setDocumentsFolder(documents.path());
    QFile poster(documents.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000002.png")));
    ASSERT_TRUE(poster.open(QIODevice::WriteOnly));
    ASSERT_EQ(poster.write(pictureJustPastTheCap()), lumo::net::kMaximumPictureBytes + 1);
    poster.close();
    ImageView view;
    const RemoteImageLoader::Result result = loadInto(*loader, view, QUrl::fromLocalFile(poster.fileName()), placeholder,
        lumo::net::AddressOrigin::OwnFile);
    lumo::download::setDocumentsFolder({});
    EXPECT_TRUE(result.image.isNull());
    EXPECT_TRUE(result.error.contains(QLatin1String("larger than"))) << result.error.toStdString();
    EXPECT_EQ(colourOf(view.image()), QColor(Qt::gray));
}

// What the service sends as a picture is decoded as a raster picture or not at all: an SVG "photo"
// that would draw one of the viewer's own pictures, a redirect to a local file and a picture past
// the size cap all keep the placeholder.
TEST_F(RemoteImageLoaderTest, OnlyRasterPicturesWithinTheCapFromWebAddressesAreDecoded)
{
    QTemporaryDir local;
    const QString secret = local.filePath(QStringLiteral("secret.png"));
    lumo::test::solidImage(Qt::green).save(secret, "PNG");
    const QByteArray svg = QStringLiteral(
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='4' height='4'>"
        "<rect width='4' height='4' fill='yellow'/><image xlink:href='%1' width='4' height='4'/></svg>")
                               .arg(QUrl::fromLocalFile(secret).toString()).toUtf8();
    server.on("/photo.jpg", lumo::test::Reply{.status = 200, .body = svg, .contentType = "image/jpeg"});
    server.on("/photo.svg", lumo::test::Reply{.status = 200, .body = svg, .contentType = "image/svg+xml"});
    server.on("/moved.png", lumo::test::Reply{.status = 302, .body = "", .contentType = "text/plain",
                                              .headers = {{"Location", QUrl::fromLocalFile(secret).toEncoded()}}});
    server.on("/data.png", lumo::test::Reply{.status = 302, .body = "", .contentType = "text/plain",
                                             .headers = {{"Location", "data:image/png;base64," + pngOf(Qt::green).toBase64()}}});
    QByteArray huge = pngOf(Qt::green);
    huge.append(QByteArray(int(lumo::net::kMaximumPictureBytes), '\0'));
    server.on("/huge.png", lumo::test::Reply{.status = 200, .body = huge, .contentType = "image/png"});
    QNetworkDiskCache disk;
    disk.setCacheDirectory(cacheDir.path());
    for (const char *path : {"/photo.jpg", "/photo.svg", "/moved.png", "/data.png", "/huge.png"}) {
        SCOPED_TRACE(path);
        ImageView view;
        const QUrl url = server.url(QString::fromLatin1(path));
        const RemoteImageLoader::Result result = loadInto(*loader, view, url, placeholder);
        EXPECT_TRUE(result.image.isNull());
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(colourOf(view.image()), QColor(Qt::gray));
        EXPECT_FALSE(disk.metaData(url).isValid()) << "kept for a later start";
    }
    // The same loader still shows the service's PNG pictures.
    ImageView view;
    EXPECT_EQ(colourOf(loadInto(*loader, view, server.url(QStringLiteral("/red.png")), placeholder).image), QColor(Qt::red));
}
