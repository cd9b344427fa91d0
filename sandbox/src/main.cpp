// lumo-sandbox: a local stand-in for the content and account API, the remote configuration and
// the push service, so that the application and its integration tests run against real HTTP.
#include "Media.h"
#include "Push.h"
#include "Seed.h"
#include "Service.h"

#include <httplib.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QStandardPaths>
#include <QtCore/QUuid>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <thread>

namespace sandbox {
void registerCatalogue(httplib::Server &server, Service &service);
void registerViewer(httplib::Server &server, Service &service);
void registerAccount(httplib::Server &server, Service &service);
void registerSocial(httplib::Server &server, Service &service);
void registerRequests(httplib::Server &server, Service &service);
} // namespace sandbox

using namespace sandbox;

namespace {

void usage()
{
    std::printf("usage: lumo-sandbox [--host ADDRESS] [--port N] [--data DIR] [--media DIR] [--seed DIR]\n"
                "                    [--api-user NAME] [--api-password TEXT]\n"
                "  --host defaults to 127.0.0.1; 0.0.0.0 listens on every interface (for a cast receiver).\n"
                "  --port 0 picks a free port; the chosen address is printed as \"listening on ...\".\n");
}


// Parameters of /push/send come from the query or from a JSON body.
QJsonObject pushRequest(const httplib::Request &req)
{
    QJsonObject in = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
    for (const auto &[name, value] : req.params)
        in.insert(QString::fromStdString(name), QString::fromStdString(value));
    return in;
}

void registerOpenRoutes(httplib::Server &server, Service &service)
{
    server.Get("/remote-config", [&service](const httplib::Request &req, httplib::Response &res) {
        if (const int status = service.control.current().remoteConfigStatus; status != 200) {
            writeJson(res, status, QJsonObject{{"code", "error"},
                                                            {"message", "The remote configuration is unavailable."}});
            return;
        }
        writeJson(res, 200,
                  QJsonObject{{"base", QStringLiteral("http://%1/").arg(hostOf(service, req))},
                              {"u_api", service.config.apiUser},
                              {"p_api", service.config.apiPassword}});
    });
    server.Get("/probe", [](const httplib::Request &, httplib::Response &res) { res.status = 204; });

    server.Post("/push/register", [&service](const httplib::Request &, httplib::Response &res) {
        const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
        writeJson(res, 200, QJsonObject{{"token", token}, {"since", qint64(service.push->latestId())}});
    });
    server.Get("/push/poll", [&service](const httplib::Request &req, httplib::Response &res) {
        bool okSince = true, okTimeout = true;
        const QString since = QString::fromStdString(req.get_param_value("since"));
        const QString timeout = QString::fromStdString(req.get_param_value("timeout"));
        const qint64 after = since.isEmpty() ? 0 : since.toLongLong(&okSince);
        const int seconds = timeout.isEmpty() ? 25 : timeout.toInt(&okTimeout);
        if (!okSince || !okTimeout || seconds < 0) {
            writeJson(res, 422, QJsonObject{{"message", "since and timeout must be whole numbers."}});
            return;
        }
        const QString token = QString::fromStdString(req.get_param_value("token"));
        writeJson(res, 200, service.push->poll(token, after, std::min(seconds, 60) * 1000));
    });
    server.Post("/push/send", [&service](const httplib::Request &req, httplib::Response &res) {
        QJsonObject in = pushRequest(req);
        const QString token = in.take("token").toString();
        const QString user = in.take("user_id").toString();
        if (in.value("title").toString().isEmpty() && in.value("body").toString().isEmpty()) {
            writeJson(res, 422, QJsonObject{{"message", "A push message needs a title or a body."}});
            return;
        }
        QJsonArray ids;
        if (!user.isEmpty()) {
            for (const Row &t : service.db.rows("SELECT token FROM push_tokens WHERE user_id = ?",
                                                {user.toLongLong()}))
                ids.append(qint64(service.push->send(t.s(0), in)));
        } else {
            ids.append(qint64(service.push->send(token, in)));
        }
        writeJson(res, 200, QJsonObject{{"ids", ids}});
    });
}

httplib::Server *g_server = nullptr;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Service service;
    service.config.seedDir = QStringLiteral(LUMO_SANDBOX_SEED_DIR);
    QString dataDir;
    const QStringList args = app.arguments();
    for (int k = 1; k < args.size(); ++k) {
        const QString &a = args.at(k);
        const bool hasValue = k + 1 < args.size();
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage();
            return 0;
        } else if (a == QLatin1String("--host") && hasValue) {
            service.config.host = args.at(++k);
            if (service.config.host.isEmpty()) {
                std::fprintf(stderr, "lumo-sandbox: bad host\n");
                return 2;
            }
        } else if (a == QLatin1String("--port") && hasValue) {
            bool ok = false;
            service.config.port = args.at(++k).toInt(&ok);
            if (!ok || service.config.port < 0 || service.config.port > 65535) {
                std::fprintf(stderr, "lumo-sandbox: bad port\n");
                return 2;
            }
        } else if (a == QLatin1String("--data") && hasValue) {
            dataDir = args.at(++k);
        } else if (a == QLatin1String("--media") && hasValue) {
            service.config.mediaDir = args.at(++k);
        } else if (a == QLatin1String("--seed") && hasValue) {
            service.config.seedDir = args.at(++k);
        } else if (a == QLatin1String("--api-user") && hasValue) {
            service.config.apiUser = args.at(++k);
        } else if (a == QLatin1String("--api-password") && hasValue) {
            service.config.apiPassword = args.at(++k);
        } else {
            usage();
            return 2;
        }
    }
    if (dataDir.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        dataDir = xdg.isEmpty() ? QStringLiteral(LUMO_SANDBOX_DEFAULT_DATA_DIR) : xdg + QStringLiteral("/lumo-sandbox");
    }
    service.config.dataDir = QDir(dataDir).absolutePath();
    if (service.config.mediaDir.isEmpty())
        service.config.mediaDir = service.config.dataDir + QStringLiteral("/media");
    service.config.mediaDir = QDir(service.config.mediaDir).absolutePath();
    QDir().mkpath(service.config.dataDir);
    QDir().mkpath(service.config.mediaDir);

    std::string error;
    if (!service.db.open((service.config.dataDir + QStringLiteral("/sandbox.sqlite")).toStdString(), &error)) {
        std::fprintf(stderr, "lumo-sandbox: %s\n", error.c_str());
        return 1;
    }
    try {
        prepareDatabase(service.db, service.config.seedDir);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "lumo-sandbox: %s\n", e.what());
        return 1;
    }
    PushHub push(service.db);
    service.push = &push;

    // Stop cleanly on SIGINT/SIGTERM: a thread waits for the signal and stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    g_server = &server;
    // Long polls of the push endpoint hold a worker each; keep enough for the API besides.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Posts carry a picture or a short video; refuse bodies that would only fill the disk.
    server.set_payload_max_length(64 * 1024 * 1024);
    server.set_file_extension_and_mimetype_mapping("m3u8", "application/vnd.apple.mpegurl");
    server.set_file_extension_and_mimetype_mapping("ts", "video/mp2t");
    server.set_file_extension_and_mimetype_mapping("srt", "application/x-subrip");
    server.set_file_extension_and_mimetype_mapping("vtt", "text/vtt");
    // Posted media lives with the data and is served under the media address; mounts are tried in
    // the order they were made.
    QDir().mkpath(service.config.dataDir + QStringLiteral("/uploads"));
    server.set_mount_point("/media/uploads", (service.config.dataDir + QStringLiteral("/uploads")).toStdString());
    server.set_mount_point("/media", service.config.mediaDir.toStdString());
    server.set_logger([](const httplib::Request &req, const httplib::Response &res) {
        std::fprintf(stderr, "%s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
    });
    server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (res.body.empty() && res.status == 404)
            res.set_content("{\"code\":\"error\",\"message\":\"Not found.\"}", "application/json");
    });
    registerControl(server, service);
    registerOpenRoutes(server, service);
    registerMedia(server, service);
    registerCatalogue(server, service);
    registerViewer(server, service);
    registerAccount(server, service);
    registerSocial(server, service);
    registerRequests(server, service);

    const std::string host = service.config.host.toStdString();
    int port = service.config.port;
    if (port == 0) {
        port = server.bind_to_any_port(host);
    } else if (!server.bind_to_port(host, port)) {
        port = -1;
    }
    if (port <= 0) {
        std::fprintf(stderr, "lumo-sandbox: cannot listen on %s port %d\n", host.c_str(), service.config.port);
        return 1;
    }
    service.boundPort = port;

    std::thread stopper([&stopSignals, &push] {
        int received = 0;
        sigwait(&stopSignals, &received);
        push.wakeAll();
        if (g_server)
            g_server->stop();
        // Workers idle on kept-alive connections would hold the exit for seconds; every
        // change is already committed, so leave once the in-flight requests had a moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::fflush(nullptr);
        std::_Exit(0);
    });
    stopper.detach();

    std::printf("lumo-sandbox: data %s, media %s\n", qPrintable(service.config.dataDir),
                qPrintable(service.config.mediaDir));
    std::printf("listening on http://%s\n", qPrintable(hostAndPort(service.config.host, port)));
    std::fflush(stdout);
    server.listen_after_bind();
    push.wakeAll();
    return 0;
}
