// The test kit's scripted service: the parts other suites lean on without exercising them here.
#include "support/ScriptedService.h"
#include "support/Wait.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <gtest/gtest.h>

#include <memory>

using lumo::test::Reply;
using lumo::test::ScriptedService;

namespace {

struct Answer {
    int status = 0;
    QByteArray body;
    QByteArray contentRange;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

Answer fetch(QNetworkAccessManager &manager, const QUrl &url, const QByteArray &range = {})
{
    QNetworkRequest request(url);
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    EXPECT_TRUE(lumo::test::waitUntil([&] { return reply->isFinished(); }));
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            reply->rawHeader("Content-Range"), reply->error()};
}

} // namespace

TEST(ScriptedService, ServesByteRangesOfAFile)
{
    ScriptedService service;
    service.on("/media/*", Reply::file("0123456789", "video/mp4"));
    QNetworkAccessManager manager;
    const struct {
        const char *range;
        int status;
        QByteArray body;
        QByteArray contentRange;
    } cases[] = {
        {"", 200, "0123456789", ""},
        {"bytes=2-5", 206, "2345", "bytes 2-5/10"},
        {"bytes=7-", 206, "789", "bytes 7-9/10"},
        {"bytes=-3", 206, "789", "bytes 7-9/10"},
        {"bytes=8-99", 206, "89", "bytes 8-9/10"},
        {"bytes=10-", 416, "", "bytes */10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.range);
        const Answer answer = fetch(manager, service.url("/media/a.mp4"), c.range);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body, c.body);
        EXPECT_EQ(answer.contentRange, c.contentRange);
    }
    EXPECT_EQ(service.count("/media/a.mp4"), 6);
}

TEST(ScriptedService, RoutesLatestFirstAndRecordsEveryRequest)
{
    ScriptedService service;
    service.on("/a/*", Reply{201, "any"});
    service.on("/a/b c", Reply{202, "exact"});
    QNetworkAccessManager manager;
    EXPECT_EQ(fetch(manager, service.url("/a/b%20c?x=1")).body, "exact");
    EXPECT_EQ(fetch(manager, service.url("/a/other")).body, "any");
    EXPECT_EQ(fetch(manager, service.url("/elsewhere")).status, 404);
    ASSERT_EQ(service.requestCount(), 3u);
    const auto &first = service.requests().at(0);
    EXPECT_EQ(first.path, "/a/b c");
    EXPECT_EQ(first.rawPath, "/a/b%20c");
    EXPECT_EQ(first.query.queryItemValue("x"), "1");
    EXPECT_EQ(service.paths(), (QStringList{"/a/b c", "/a/other", "/elsewhere"}));
}

TEST(ScriptedService, HeldAnswersGoOutOnRelease)
{
    ScriptedService service;
    service.hold();
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(service.url("/x"))));
    ASSERT_TRUE(service.waitForRequests(1));
    lumo::test::drainEvents();
    EXPECT_FALSE(reply->isFinished());
    service.release();
    ASSERT_TRUE(lumo::test::waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

TEST(ScriptedService, FaultsReachTheClientAsFaults)
{
    ScriptedService service;
    service.on("/drop", Reply{.drop = true});
    service.on("/cut", Reply{.body = "partial", .cutOff = true});
    service.on("/slow", Reply{.body = QByteArray(1000, 'x'), .chunkBytes = 100, .chunkIntervalMs = 5});
    QNetworkAccessManager manager;
    EXPECT_NE(fetch(manager, service.url("/drop")).error, QNetworkReply::NoError);
    EXPECT_NE(fetch(manager, service.url("/cut")).error, QNetworkReply::NoError);
    const Answer slow = fetch(manager, service.url("/slow"));
    EXPECT_EQ(slow.error, QNetworkReply::NoError);
    EXPECT_EQ(slow.body, QByteArray(1000, 'x'));
    EXPECT_EQ(service.answered(), 1);
}
