#include "platform/ui/image/ImageReplies.h"

#include "platform/ui/image/ImageView.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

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

TEST_F(RemoteImageLoaderTest, ADamagedDiskEntryIsFetchedAgain)
{
    ImageView view;
    bool done = false;
    loader->setImage(&view, server.url(QStringLiteral("/blue.png")), {}, [&](const auto &) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    loader.reset();

    {
        // Overwrite the stored bytes with something that is no image.
        QNetworkDiskCache disk;
        disk.setCacheDirectory(cacheDir.path());
        const QUrl url = server.url(QStringLiteral("/blue.png"));
        QNetworkCacheMetaData meta = disk.metaData(url);
        ASSERT_TRUE(meta.isValid());
        disk.remove(url);
        QIODevice *device = disk.prepare(meta);
        ASSERT_NE(device, nullptr);
        device->write("broken");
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
