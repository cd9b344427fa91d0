/*
 * These tests exercise lumo::net::send and postMultipart against local scripted servers. Each
 * result comes from the single callback, which a test stores in an optional and waits on. They
 * check how statuses and transport errors are told apart, how idle and overall time limits work
 * (the overall one on a ManualScheduler clock), and that callbacks run on the main thread.
 * Redirect handling is covered through method rewriting, loop limits, HTTPS-to-HTTP and
 * cross-origin credential refusals, and refused schemes. Header values with line breaks and
 * replies past a size cap are also tested. Time limits are global, so TearDown restores the
 * defaults after each test.
 */
#include "platform/net/Http.h"
#include "support/ClosedPort.h"
#include "platform/queue/ManualScheduler.h"
#include "support/EndlessService.h"
#include "support/ScriptedService.h"
#include "support/TestCertificates.h"
#include "support/Wait.h"
#include "support/Prerequisite.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpServer>

#include <gtest/gtest.h>

using lumo::net::HttpOutcome;
using lumo::test::Reply;
using lumo::test::ScriptedService;

namespace {

class HttpTest : public ::testing::Test {
protected:
    // Each test starts with the server's default reply; tests override it through respond or on.
    void SetUp() override { server.respond({}); }
    // setTimeouts is global state; resetting it keeps a short limit from leaking into the next
    // test.
    void TearDown() override { lumo::net::setTimeouts({}); }

    // Returns nullopt if no callback arrives within 10 s, so callers assert on the result before
    // reading it.
    std::optional<HttpOutcome> get(const QString &url)
    {
        std::optional<HttpOutcome> result;
        lumo::net::send(QNetworkRequest(QUrl(url)), "GET", {}, [&](const HttpOutcome &o) { result = o; });
        lumo::test::waitUntil([&] { return result.has_value(); }, 10000);
        return result;
    }

    ScriptedService server;
};

} // namespace

TEST_F(HttpTest, FailureStatusIsAnAnswerNotATransportError)
{
    // None of these statuses, including 299 and a 302 that carries no Location header, counts as a
    // transport error. Each comes back as the answer with its body.
    for (int status : {299, 302, 404, 500}) {
        server.respond({.status = status, .body = "x"});
        const auto outcome = get(server.baseUrl() + QStringLiteral("a"));
        ASSERT_TRUE(outcome) << status;
        EXPECT_EQ(outcome->status, status);
        EXPECT_FALSE(outcome->transportError) << status;
        EXPECT_EQ(outcome->body, QByteArray("x"));
    }
}

TEST_F(HttpTest, RefusedConnectionIsTransportErrorWithoutStatus)
{
    const auto outcome = get(lumo::test::closedLocalUrl());
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->transportError);
    EXPECT_FALSE(outcome->status.has_value());
}

TEST_F(HttpTest, IdleLimitEndsASilentServer)
{
    // A 0.2 s idle limit against a server that never answers yields a timed-out transport error.
    lumo::net::setTimeouts({.idleSeconds = 0.2, .resourceSeconds = 25, .requestSeconds = 60});
    server.respond({.silent = true});
    const auto outcome = get(server.baseUrl());
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->transportError);
    EXPECT_TRUE(outcome->timedOut);
}

TEST_F(HttpTest, OverallLimitRunsOnTheSchedulerClock)
{
    // A ManualScheduler created here drives the overall limit, so only clock.advance moves it
    // forward.
    lumo::ManualScheduler clock;
    lumo::net::setTimeouts({.idleSeconds = 600, .resourceSeconds = 25, .requestSeconds = 60});
    server.respond({.silent = true});
    std::optional<HttpOutcome> result;
    lumo::net::send(QNetworkRequest(QUrl(server.baseUrl())), "GET", {}, [&](const HttpOutcome &o) { result = o; });
    // The clock is advanced only after the server has seen the request, so the limit is measured
    // from a transfer that has really started.
    ASSERT_TRUE(lumo::test::waitUntil([&] { return server.requestCount() == 1; }));
    // 24.9 s is under the 25 s resource limit; the 600 s idle limit cannot fire either.
    clock.advance(24.9);
    lumo::test::drainEvents();
    EXPECT_FALSE(result.has_value()) << "ended before the 25 s resource limit";
    // Another 0.2 s brings the total to 25.1 s, past the 25 s limit but under the 60 s request
    // limit, so the timeout comes from the resource limit.
    clock.advance(0.2);
    ASSERT_TRUE(lumo::test::waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->transportError);
    EXPECT_TRUE(result->timedOut);
}

TEST_F(HttpTest, CompletesOnMainThreadWhenStartedElsewhere)
{
    std::optional<bool> onMain;
    std::thread worker([&] {
        lumo::net::send(QNetworkRequest(QUrl(server.baseUrl())), "GET", {},
                        [&](const HttpOutcome &) { onMain = lumo::isMainThread(); });
    });
    // The worker is joined before the wait, so the request is issued from a thread that no longer
    // exists when the callback runs.
    worker.join();
    ASSERT_TRUE(lumo::test::waitUntil([&] { return onMain.has_value(); }));
    EXPECT_TRUE(*onMain);
}

TEST(HttpProbe, AddressComesFromEnvironmentWhenSet)
{
    // With the variable unset, probeUrl falls back to an https address whose path is empty or "/".
    // Once set, the exact value is returned. The variable is unset again so later tests see the
    // default.
    qunsetenv("LUMO_PROBE_URL");
    EXPECT_EQ(lumo::net::probeUrl().scheme(), QStringLiteral("https"));
    EXPECT_TRUE(lumo::net::probeUrl().path().isEmpty() || lumo::net::probeUrl().path() == QStringLiteral("/"));
    qputenv("LUMO_PROBE_URL", "http://127.0.0.1:1/");
    EXPECT_EQ(lumo::net::probeUrl(), QUrl(QStringLiteral("http://127.0.0.1:1/")));
    qunsetenv("LUMO_PROBE_URL");
}

namespace {

struct RedirectCase {
    const char *name;
    int status;
    QByteArray method;
    // methodAfter is the method the final target receives; bodyKept says whether "payload" reaches
    // it.
    QByteArray methodAfter;  // as the target receives it
    bool bodyKept;
};

} // namespace

TEST_F(HttpTest, RedirectsAreFollowedAndOnlyTheFinalAnswerCounts)
{
    // After 301, 302 or 303 a POST arrives as a GET with no body. After 307 or 308 the method and
    // body are kept.
    const RedirectCase cases[] = {
        {"moved permanently", 301, "GET", "GET", false},
        {"found", 302, "GET", "GET", false},
        {"see other after a post", 303, "POST", "GET", false},
        {"moved after a post", 301, "POST", "GET", false},
        {"found after a post", 302, "POST", "GET", false},
        {"temporary, post kept", 307, "POST", "POST", true},
        {"permanent, post kept", 308, "POST", "POST", true},
    };
    server.on(QStringLiteral("/final"), Reply{.status = 200, .body = R"({"code":"done"})"});
    for (const RedirectCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are cleared per case, so paths() holds exactly this case's three hops.
        server.clearRequests();
        // Two hops, the first with an address relative to the request's.
        server.on(QStringLiteral("/old"), Reply{.status = c.status, .body = "moved", .headers = {{"Location", "next?x=1"}}});
        server.on(QStringLiteral("/next"),
                  Reply{.status = c.status, .body = "moved", .headers = {{"Location", server.baseUrl().toUtf8() + "final"}}});
        std::optional<HttpOutcome> result;
        lumo::net::send(QNetworkRequest(QUrl(server.baseUrl() + "old")), c.method, "payload",
                        [&](const HttpOutcome &o) { result = o; });
        ASSERT_TRUE(lumo::test::waitUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(result->transportError) << result->errorText.toStdString();
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, QByteArray(R"({"code":"done"})"));
        ASSERT_EQ(server.paths(), QStringList({"/old", "/next", "/final"}));
        EXPECT_EQ(server.requests().at(1).query.queryItemValue("x"), "1");
        EXPECT_EQ(server.last().method, c.methodAfter);
        EXPECT_EQ(server.last().body, c.bodyKept ? QByteArray("payload") : QByteArray());
    }
}

TEST_F(HttpTest, EndlessRedirectsEndAsATransportError)
{
    // /loop redirects to itself. The server sees 17 requests (the first and sixteen redirects),
    // and then the request ends without a status.
    server.on(QStringLiteral("/loop"), Reply{.status = 302, .headers = {{"Location", "/loop"}}});
    const auto outcome = get(server.baseUrl() + "loop");
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->transportError);
    EXPECT_FALSE(outcome->status.has_value());
    EXPECT_EQ(server.count(QStringLiteral("/loop")), 17) << "the first request and sixteen redirects";
}

namespace {

/// An HTTPS service with a certificate made for the test, answering every request with `answer`
/// (the raw response text); the client trusts the certificate while it lives.
class TlsService {
public:
    // If no certificate or key is made, or listening fails, the constructor returns early. m_ready
    // then stays false, and the default TLS configuration is left untouched. Only after a
    // successful listen is the test certificate added to the process-wide default as a trusted
    // authority. The previous default is kept in m_saved for the destructor to restore.
    explicit TlsService(QByteArray answer) : m_answer(std::move(answer))
    {
        const lumo::test::TlsIdentity identity = lumo::test::TestAuthority::selfSigned(QStringLiteral("IP:127.0.0.1"));
        const auto certificates = QSslCertificate::fromData(identity.certificate);
        if (certificates.isEmpty() || identity.key.isEmpty())
            return;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(certificates.first());
        config.setPrivateKey(QSslKey(identity.key, QSsl::Ec));
        m_server.setSslConfiguration(config);
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, &m_server, [this] {
            // A request counts as whole once the blank line ending its headers has arrived. The
            // raw answer is then written and the connection closed, so each connection serves one
            // request.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_received += socket->readAll();
                    if (m_received.contains("\r\n\r\n")) {
                        ++m_requests;
                        m_received.clear();
                        socket->write(m_answer);
                        socket->disconnectFromHost();
                    }
                });
            }
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            return;
        // The default is saved before it is replaced; the destructor restores it only when m_ready
        // is set.
        m_saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = m_saved;
        trusting.addCaCertificates(certificates);
        QSslConfiguration::setDefaultConfiguration(trusting);
        m_ready = true;
    }
    ~TlsService()
    {
        if (m_ready)
            QSslConfiguration::setDefaultConfiguration(m_saved);
    }

    bool ready() const { return m_ready; }
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1/").arg(m_server.serverPort()); }
    int requests() const { return m_requests; }

private:
    QSslServer m_server;
    QByteArray m_answer;
    QByteArray m_received;
    QSslConfiguration m_saved;
    int m_requests = 0;
    bool m_ready = false;
};

} // namespace

TEST_F(HttpTest, RedirectFromHttpsToHttpIsRefused)
{
    LUMO_REQUIRE_PREREQUISITE(QSslSocket::supportsSsl(), "a TLS backend for Qt Network (OpenSSL 3)");
    server.respond(Reply{.status = 200, .body = "plain"});
    // The HTTPS service answers only with a redirect to the plain server. Content-Length 0 and
    // Connection close end the response.
    TlsService secure("HTTP/1.1 302 Found\r\nLocation: " + server.baseUrl().toUtf8()
                      + "plain\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    ASSERT_TRUE(secure.ready()) << "could not make a test certificate";
    const auto outcome = get(secure.baseUrl() + "secure");
    ASSERT_TRUE(outcome);
    // Exactly one request reaches the HTTPS service, so the failure comes after its redirect and
    // not from a failed handshake.
    EXPECT_EQ(secure.requests(), 1) << outcome->errorText.toStdString();
    EXPECT_TRUE(outcome->transportError);
    EXPECT_FALSE(outcome->status.has_value());
    EXPECT_EQ(server.requestCount(), 0u) << "the plain address must never be asked";
}

TEST_F(HttpTest, OnlyAPlainSessionsLimitsOutlastASlowAnswer)
{
    // The API's limits are short; a transfer with a plain session's limits waits out a slow answer.
    lumo::net::setTimeouts({.idleSeconds = 0.2, .resourceSeconds = 0.3, .requestSeconds = 60});
    // The 700 ms delay is past the 0.3 s resource limit. Only the request given kSessionDefaults
    // ignores that limit and receives "late".
    server.respond({.body = "late", .delayMs = 700});
    std::optional<HttpOutcome> api, plain;
    lumo::net::send(QNetworkRequest(QUrl(server.baseUrl() + "api")), "GET", {}, [&](const HttpOutcome &o) { api = o; });
    lumo::net::send(QNetworkRequest(QUrl(server.baseUrl() + "plain")), "GET", {},
                    [&](const HttpOutcome &o) { plain = o; }, lumo::net::kSessionDefaults);
    ASSERT_TRUE(lumo::test::waitUntil([&] { return api && plain; }));
    EXPECT_TRUE(api->timedOut);
    EXPECT_FALSE(plain->transportError) << plain->errorText.toStdString();
    EXPECT_EQ(plain->body, QByteArray("late"));
}

TEST_F(HttpTest, AHeaderValueWithALineBreakIsNeverSent)
{
    // The NUL case passes its length, 6, because the plain const char* constructor would stop at
    // the NUL and leave just "tok".
    for (const QByteArray &value : {QByteArray("token\r\nX-Injected: 1"), QByteArray("token\nX-Injected: 1"),
                                   QByteArray("token\rX"), QByteArray("tok\0en", 6)}) {
        SCOPED_TRACE(value.toStdString());
        server.clearRequests();
        QNetworkRequest request(QUrl(server.baseUrl() + "api"));
        request.setRawHeader("AuthKey", value);
        std::optional<HttpOutcome> result;
        lumo::net::send(request, "GET", {}, [&](const HttpOutcome &o) { result = o; });
        ASSERT_TRUE(lumo::test::waitUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(result->transportError);
        EXPECT_FALSE(result->status.has_value());
        // The error names the header but must not repeat its value.
        EXPECT_TRUE(result->errorText.contains("AuthKey")) << result->errorText.toStdString();
        EXPECT_FALSE(result->errorText.contains("token")) << "the value may be a secret";
        lumo::test::drainEvents();
        // Zero server requests shows the request is refused before any connection is made.
        EXPECT_EQ(server.requestCount(), 0u);
    }
}

TEST_F(HttpTest, AnUploadWithCredentialsFollowsARedirectOnlyWithinItsOrigin)
{
    ScriptedService elsewhere;
    elsewhere.respond(Reply{.status = 200, .body = "elsewhere"});
    server.on(QStringLiteral("/posted"), Reply{.status = 200, .body = "posted"});
    struct Case {
        const char *name;
        QByteArray location;
        bool credentials;
        bool followed;
    };
    // A credential-bearing upload follows a redirect only to its own origin. Without the AuthKey
    // header, a cross-origin redirect is followed.
    const Case cases[] = {
        {"same origin", "/posted", true, true},
        {"another origin with credentials", elsewhere.baseUrl().toUtf8() + "posted", true, false},
        {"another origin without credentials", elsewhere.baseUrl().toUtf8() + "posted", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        elsewhere.clearRequests();
        // A 307 keeps the POST, so following it would resend the form and the header to the new
        // location.
        server.on(QStringLiteral("/upload"), Reply{.status = 307, .headers = {{"Location", c.location}}});
        QNetworkRequest request(QUrl(server.baseUrl() + "upload"));
        if (c.credentials)
            request.setRawHeader("AuthKey", "viewer-token");
        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"s_body\"");
        part.setBody("hello");
        form->append(part);
        std::optional<HttpOutcome> result;
        lumo::net::postMultipart(request, form, {}, [&](const HttpOutcome &o) { result = o; });
        ASSERT_TRUE(lumo::test::waitUntil([&] { return result.has_value(); }));
        // The upload address is asked exactly once per case, whether or not the redirect is
        // followed.
        EXPECT_EQ(server.count(QStringLiteral("/upload")), 1);
        if (c.followed) {
            EXPECT_FALSE(result->transportError) << result->errorText.toStdString();
            EXPECT_EQ(result->status, 200);
        } else {
            EXPECT_TRUE(result->transportError);
            EXPECT_FALSE(result->timedOut) << "a refusal is no time-out";
            EXPECT_FALSE(result->status.has_value());
            EXPECT_EQ(elsewhere.requestCount(), 0u) << "the token must never reach the other origin";
        }
    }
}

// A redirect leads only to another web address. One to a local file, a data: address or a
// scheme of the player's would have the request layer read (and print) what lies on this machine.
TEST_F(HttpTest, RedirectsToOtherSchemesEndTheRequestWithAnError)
{
    // The file's text also appears base64-encoded in the data: target. If either target were read,
    // "machine" would show up in the body.
    QTemporaryDir folder;
    const QString secret = folder.filePath(QStringLiteral("hostname"));
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the viewer's machine");
    }
    const QByteArray targets[] = {
        QUrl::fromLocalFile(secret).toEncoded(),
        "data:text/plain;base64," + QByteArray("the viewer's machine").toBase64(),
        "qrc:/i18n/en.qm",
        "fdclose://4294967299",
        "fd://0",
        "smb://server/share/file",
        "edl://" + secret.toUtf8(),
        "av://lavfi/testsrc",
    };
    for (const QByteArray &target : targets) {
        SCOPED_TRACE(target.toStdString());
        server.on(QStringLiteral("/moved"), Reply{.status = 302, .body = "moved", .headers = {{"Location", target}}});
        // Both methods are tried, because a redirect after a POST may be rewritten to a GET before
        // it is followed.
        for (const char *method : {"GET", "POST"}) {
            std::optional<HttpOutcome> result;
            lumo::net::send(QNetworkRequest(QUrl(server.baseUrl() + "moved")), method, "payload",
                            [&](const HttpOutcome &o) { result = o; });
            ASSERT_TRUE(lumo::test::waitUntil([&] { return result.has_value(); }));
            EXPECT_TRUE(result->transportError);
            EXPECT_FALSE(result->status.has_value());
            EXPECT_TRUE(result->errorText.startsWith(QLatin1String("Refused a redirect"))) << result->errorText.toStdString();
            EXPECT_FALSE(result->body.contains("machine"));
        }
    }
    // Asked directly, such addresses are refused the same way, without a transfer.
    for (const QByteArray &target : targets) {
        const auto outcome = get(QString::fromUtf8(target));
        ASSERT_TRUE(outcome);
        EXPECT_TRUE(outcome->transportError);
        EXPECT_TRUE(outcome->errorText.startsWith(QLatin1String("Refused the address"))) << outcome->errorText.toStdString();
        EXPECT_TRUE(outcome->body.isEmpty());
    }
}

// A reply is read whole into memory: one past the cap (announced, or trickling without end) ends
// the transfer with an error instead of filling the memory.
TEST_F(HttpTest, AReplyPastItsCapEndsWithAnError)
{
    // With a 16 KiB cap, a 1000-byte reply passes but the 64 KiB one does not.
    server.on(QStringLiteral("/big"), Reply{.status = 200, .body = QByteArray(64 * 1024, 'x')});
    server.on(QStringLiteral("/small"), Reply{.status = 200, .body = QByteArray(1000, 'x')});
    const auto fetch = [](const QUrl &url) {
        QNetworkRequest request(url);
        // The cap is set on each request, so it holds only for fetches made through this helper.
        lumo::net::setMaximumBodyBytes(request, 16 * 1024);
        std::optional<HttpOutcome> result;
        lumo::net::send(request, "GET", {}, [&](const HttpOutcome &o) { result = o; });
        EXPECT_TRUE(lumo::test::waitUntil([&] { return result.has_value(); }));
        // An empty HttpOutcome stands in when no callback arrives, so the caller's expectations
        // fail instead of reading an empty optional.
        return result.value_or(HttpOutcome{});
    };
    const HttpOutcome small = fetch(QUrl(server.baseUrl() + "small"));
    EXPECT_FALSE(small.transportError) << small.errorText.toStdString();
    EXPECT_EQ(small.body.size(), 1000);

    lumo::test::EndlessService endless("x");
    ASSERT_TRUE(endless.listening());
    for (const QUrl &url : {QUrl(server.baseUrl() + "big"), endless.url(QStringLiteral("endless"))}) {
        SCOPED_TRACE(url.toString().toStdString());
        const HttpOutcome outcome = fetch(url);
        EXPECT_TRUE(outcome.transportError);
        // The message states the cap in bytes: 16 × 1024 = 16384.
        EXPECT_TRUE(outcome.errorText.contains(QLatin1String("larger than 16384 bytes"))) << outcome.errorText.toStdString();
        // Whatever was read before the transfer ended stays within the cap.
        EXPECT_LE(outcome.body.size(), 16 * 1024);
    }
}
