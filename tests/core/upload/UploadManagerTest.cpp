#include "core/upload/UploadManager.h"
#include "support/ClosedPort.h"
#include "core/support/EngineFixture.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using lumo::ActionError;
using lumo::MediaMimeTypeToUpload;
using lumo::MediaTypeToUpload;
using lumo::NetworkError;
using lumo::UploadManager;
using lumo::test::EngineFixture;

namespace {

class UploadManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UploadManager &manager = UploadManager::shared();
        manager.completion = [this](double f) { fractions.push_back(f); };
        manager.completionFinishUpload = [this](std::optional<ActionError> e) {
            finished.push_back(e ? std::optional(e->error) : std::nullopt);
            outcomes.push_back(e);
        };
    }
    void TearDown() override
    {
        UploadManager::shared().completion = nullptr;
        UploadManager::shared().completionFinishUpload = nullptr;
        EngineFixture::TearDown();
    }
    void uploadAndWait(const QByteArray &media, const QString &text, MediaTypeToUpload type, MediaMimeTypeToUpload mime)
    {
        UploadManager::shared().upload(media, text, type, mime);
        lumo::test::waitUntil([&] { return !finished.empty(); });
        lumo::test::drainEvents();
    }
    std::vector<double> fractions;
    /// Each end's error case, and the whole outcome (a refusal's message included).
    std::vector<std::optional<NetworkError>> finished;
    std::vector<std::optional<ActionError>> outcomes;
};

} // namespace

TEST_F(UploadManagerTest, ImagePostArrivesAsTwoFormParts)
{
    store().setValue(QStringLiteral("auth"), QStringLiteral("tok"));
    static const char bytes[] = "\xff\xd8\xff\xe0 jpeg bytes \r\n-- not a boundary";
    const QByteArray image(bytes, sizeof bytes - 1);
    uploadAndWait(image, QStringLiteral("سڵاو hello"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].has_value());
    ASSERT_FALSE(fractions.empty());
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);

    const auto seen = server.last();
    EXPECT_EQ(seen.method, QByteArray("POST"));
    EXPECT_EQ(seen.target, QByteArray("/new_system/api/v1/addSocialPost"));
    EXPECT_EQ(seen.header("AuthKey"), QByteArray("tok"));
    EXPECT_EQ(seen.header("Authorization"), "Basic " + QByteArray("user:pa:ss").toBase64());
    const QByteArray type = seen.header("Content-Type").value_or(QByteArray());
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=")) << type.constData();
    const auto parts = lumo::test::parseMultipart(type, seen.body);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].header("Content-Disposition"), QByteArray(R"(form-data; name="s_content"; filename="file.jpeg")"));
    EXPECT_EQ(parts[0].header("Content-Type"), QByteArray("image/jpeg"));
    EXPECT_EQ(parts[0].data, image);
    EXPECT_EQ(parts[1].header("Content-Disposition"), QByteArray(R"(form-data; name="s_body")"));
    EXPECT_EQ(parts[1].data, QStringLiteral("سڵاو hello").toUtf8());
}

TEST_F(UploadManagerTest, VideoPostWithEmptyTextStillSendsBody)
{
    uploadAndWait(QByteArray(3000, 'v'), QString(), MediaTypeToUpload::video, MediaMimeTypeToUpload::video);
    const auto seen = server.last();
    const auto parts = lumo::test::parseMultipart(seen.header("Content-Type").value_or(QByteArray()), seen.body);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].header("Content-Disposition"), QByteArray(R"(form-data; name="s_content"; filename="file.mp4")"));
    EXPECT_EQ(parts[0].header("Content-Type"), QByteArray("video/mp4"));
    EXPECT_EQ(parts[0].data.size(), 3000);
    EXPECT_EQ(parts[1].header("Content-Disposition"), QByteArray(R"(form-data; name="s_body")"));
    EXPECT_TRUE(parts[1].data.isEmpty());
}

TEST_F(UploadManagerTest, FailuresAreReportedOnceAsFailures)
{
    server.respond({.status = 500, .body = "<html/>"});
    uploadAndWait("x", QStringLiteral("t"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], NetworkError::faieldDecode);

    finished.clear();
    store().setValue(QStringLiteral("host"), QString());
    uploadAndWait("x", QStringLiteral("t"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], NetworkError::unknownError);
    EXPECT_EQ(server.requestCount(), 1u) << "nothing sent without an address";

    // A connection that is refused is a failure too, not a finished post.
    finished.clear();
    store().setValue(QStringLiteral("host"), lumo::test::closedLocalUrl());
    uploadAndWait("x", QStringLiteral("t"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], NetworkError::unknownError);
}

TEST_F(UploadManagerTest, AddressFollowsTheStoredHostAndEmptyClosuresAreFine)
{
    EXPECT_EQ(UploadManager::shared().baseURL(), server.baseUrl() + QStringLiteral("new_system/api/v1/addSocialPost"));
    store().setValue(QStringLiteral("host"), QStringLiteral("http://elsewhere/"));
    EXPECT_EQ(UploadManager::shared().baseURL(), QStringLiteral("http://elsewhere/new_system/api/v1/addSocialPost"));
    store().setValue(QStringLiteral("host"), server.baseUrl());
    UploadManager::shared().completion = nullptr;
    UploadManager::shared().completionFinishUpload = nullptr;
    // The server holds its answer until the test has set a new closure.
    server.hold();
    UploadManager::shared().upload("x", QStringLiteral("t"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image);
    ASSERT_TRUE(lumo::test::waitUntil([&] { return server.requestCount() == 1; }));
    // The end report goes to whoever set the closure last, even for an upload already running.
    bool ended = false;
    UploadManager::shared().completionFinishUpload = [&](std::optional<ActionError> e) { ended = !e.has_value(); };
    server.release();
    EXPECT_TRUE(lumo::test::waitUntil([&] { return ended; }));
    UploadManager::shared().completionFinishUpload = nullptr;
}

TEST_F(UploadManagerTest, ASlowServerDoesNotCutTheUploadShort)
{
    // The API's idle limit is not the upload's: a server that takes its time to answer still gets the post.
    lumo::net::setTimeouts({.idleSeconds = 0.2, .resourceSeconds = 0.3, .requestSeconds = 60});
    server.respond({.status = 200, .body = R"({"code":"done"})", .delayMs = 700});
    uploadAndWait(QByteArray(20000, 'v'), QStringLiteral("slow"), MediaTypeToUpload::video, MediaMimeTypeToUpload::video);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].has_value()) << lumo::rawValue(*finished[0]).toStdString();
}

TEST_F(UploadManagerTest, MediaFromAFileArrivesAsItIsAndAMissingFileSendsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray video;
    for (int i = 0; i < 200000; ++i)
        video.append(char(i * 7 + i / 251));
    QFile file(dir.filePath(QStringLiteral("clip.mov")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(video), video.size());
    file.close();

    UploadManager::shared().uploadFromFile(file.fileName(), QStringLiteral("clip"), MediaTypeToUpload::video,
                                   MediaMimeTypeToUpload::video);
    ASSERT_TRUE(lumo::test::waitUntil([&] { return !finished.empty(); }));
    lumo::test::drainEvents();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].has_value());
    const auto seen = server.last();
    const auto parts = lumo::test::parseMultipart(seen.header("Content-Type").value_or(QByteArray()), seen.body);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].header("Content-Disposition"), QByteArray(R"(form-data; name="s_content"; filename="file.mp4")"));
    EXPECT_EQ(parts[0].header("Content-Type"), QByteArray("video/mp4"));
    EXPECT_TRUE(parts[0].data == video) << "the file's bytes, unchanged";
    EXPECT_EQ(parts[1].data, QByteArray("clip"));
    ASSERT_FALSE(fractions.empty());
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);

    finished.clear();
    UploadManager::shared().uploadFromFile(dir.filePath(QStringLiteral("gone.mp4")), QStringLiteral("t"),
                                   MediaTypeToUpload::video, MediaMimeTypeToUpload::video);
    ASSERT_TRUE(lumo::test::waitUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished[0], NetworkError::unknownError);
    EXPECT_EQ(server.requestCount(), 1u) << "nothing sent for a file that cannot be read";
}

TEST_F(UploadManagerTest, AnOlderUploadStillRunningDoesNotReportToTheNewerOnesClosures)
{
    server.hold();
    UploadManager::shared().upload("first", QStringLiteral("a"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image);
    ASSERT_TRUE(lumo::test::waitUntil([&] { return server.requestCount() == 1; }));
    UploadManager::shared().upload("second", QStringLiteral("b"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image);
    ASSERT_TRUE(lumo::test::waitUntil([&] { return server.requestCount() == 2; }));
    server.respond({.status = 500, .body = "{}"});
    server.release();
    ASSERT_TRUE(lumo::test::waitUntil([&] { return !finished.empty(); }));
    // Both answers have arrived once the connections are idle; only the newest reported.
    lumo::test::waitUntil([&] { return finished.size() > 1; }, 500);
    ASSERT_EQ(finished.size(), 1u);
}

TEST_F(UploadManagerTest, AnUploadWithItsOwnReportsTellsThemWhateverStartedSince)
{
    // Two posts on their way at once, each from its own composer: the service refuses the first.
    server.on(QStringLiteral("/new_system/api/v1/addSocialPost"), [](const lumo::test::RecordedRequest &r) {
        if (r.body.contains("first post"))
            return lumo::test::Reply{200, R"({"code":"error","message":"Not this one"})"};
        return lumo::test::Reply{200, R"({"code":"done"})"};
    });
    server.hold();
    struct Heard {
        std::vector<double> fractions;
        std::vector<std::optional<ActionError>> ends;
    };
    Heard first, second;
    auto reportsTo = [](Heard &heard) {
        return lumo::UploadReports{[&heard](double f) { heard.fractions.push_back(f); },
                                   [&heard](std::optional<ActionError> e) { heard.ends.push_back(e); }};
    };
    UploadManager &manager = UploadManager::shared();
    manager.upload("a", QStringLiteral("first post"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image,
                   reportsTo(first));
    ASSERT_TRUE(lumo::test::waitUntil([&] { return server.requestCount() == 1; }));
    manager.upload("b", QStringLiteral("second post"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image,
                   reportsTo(second));
    ASSERT_TRUE(lumo::test::waitUntil([&] { return server.requestCount() == 2; }));
    server.release();
    ASSERT_TRUE(lumo::test::waitUntil([&] { return !first.ends.empty() && !second.ends.empty(); }));
    lumo::test::drainEvents();
    ASSERT_EQ(first.ends.size(), 1u);
    ASSERT_TRUE(first.ends[0].has_value());
    EXPECT_EQ(first.ends[0]->text(), QStringLiteral("Not this one"));
    ASSERT_EQ(second.ends.size(), 1u);
    EXPECT_FALSE(second.ends[0].has_value());
    for (const Heard *heard : {&first, &second}) {
        ASSERT_FALSE(heard->fractions.empty());
        EXPECT_DOUBLE_EQ(heard->fractions.back(), 1.0);
    }
    EXPECT_TRUE(finished.empty() && fractions.empty()) << "the shared closures hear nothing of them";
}

TEST_F(UploadManagerTest, AStoredHostWithOrWithoutItsSlashGetsThePostAtTheServicesOwnPath)
{
    // The remote configuration's address is stored as given until the server check rewrites it.
    QString bare = server.baseUrl();
    bare.chop(1);
    for (const QString &host : {bare, server.baseUrl()}) {
        store().setValue(QStringLiteral("host"), host);
        EXPECT_EQ(UploadManager::shared().baseURL(), server.baseUrl() + QStringLiteral("new_system/api/v1/addSocialPost"))
            << host.toStdString();
        finished.clear();
        const std::size_t before = server.requestCount();
        uploadAndWait("x", QStringLiteral("t"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_FALSE(finished[0].has_value()) << host.toStdString();
        ASSERT_EQ(server.requestCount(), before + 1) << host.toStdString();
        EXPECT_EQ(server.last().path, QStringLiteral("/new_system/api/v1/addSocialPost")) << host.toStdString();
    }
    store().setValue(QStringLiteral("host"), QStringLiteral("https://service.example"));
    EXPECT_EQ(UploadManager::shared().baseURL(), QStringLiteral("https://service.example/new_system/api/v1/addSocialPost"));
}

TEST_F(UploadManagerTest, APostIsPublishedOnlyWhenItsReplyDecodesAndDoesNotRefuse)
{
    struct Case {
        const char *body;
        QByteArray contentType;
        std::optional<ActionError> outcome;
    };
    const QByteArray json = "application/json";
    const Case cases[] = {
        {R"({"code": "error", "message": "The service refused this action."})", json,
         ActionError{NetworkError::unknownError, QStringLiteral("The service refused this action.")}},
        {R"({"code": "validation error", "message": "Too big"})", json,
         ActionError{NetworkError::unknownError, QStringLiteral("Too big")}},
        {R"({"code": "done", "message": "Added"})", json, std::nullopt},
        // Nothing in these says the post was taken, whatever the status.
        {"", json, ActionError{NetworkError::faieldDecode, {}}},
        {"<html><body>Service Unavailable</body></html>", "text/html", ActionError{NetworkError::faieldDecode, {}}},
        {R"({"code": 0, "message": "Added"})", json, ActionError{NetworkError::faieldDecode, {}}},
        {"[]", json, ActionError{NetworkError::faieldDecode, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        server.respond({.status = 200, .body = c.body, .contentType = c.contentType});
        finished.clear();
        outcomes.clear();
        uploadAndWait("x", QStringLiteral("t"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0], c.outcome) << (outcomes[0] ? outcomes[0]->text().toStdString() : "published");
    }
}
