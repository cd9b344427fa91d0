// Downloads one large file from a loopback server twice in one run, once with curl and once with
// the application's download engine (video, record and all), and reports both speeds, their
// ratio and how much the engine's resident memory grew meanwhile.
//
//   bench_download_loopback [--benchmark_filter=...]    LUMO_BENCH_DOWNLOAD_MB=1024 by default

#include "downloads/engine/DownloadManager.h"
#include "platform/db/ObjectStore.h"
#include "platform/download/DocumentsFolder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// LUMO_BENCH_DOWNLOAD_MB is read in mebibytes and defaults to 1024, which is 1073741824 bytes.
qint64 fileBytes()
{
    const qint64 megabytes = qEnvironmentVariableIsSet("LUMO_BENCH_DOWNLOAD_MB")
        ? qEnvironmentVariableIntValue("LUMO_BENCH_DOWNLOAD_MB")
        : 1024;
    return megabytes * 1024 * 1024;
}

/// Serves `size` bytes of a fixed pattern at every path, one connection at a time, on its own
/// thread, so that the process being measured does not also carry the server's work.
class LoopbackServer {
public:
    explicit LoopbackServer(qint64 size) : m_size(size)
    {
        // The address is zero-initialised, so port 0 lets the kernel choose a free port, which
        // getsockname reads back. The thread starts last, once the socket listens and m_port is
        // known.
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_socket, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // Shutting the socket down makes the blocked accept fail, so serve returns and join can
    // finish.
    ~LoopbackServer()
    {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/big.mp4").arg(m_port); }

private:
    void serve()
    {
        // One 4 MiB block is filled once and reused for every send.
        std::vector<char> block(4 * 1024 * 1024);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = char(i * 131 % 251);
        while (!m_stop) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                return;
            // The request is read until the end of its headers, 8192 bytes, or the peer closing.
            // Its content is ignored, so every path gets the same reply.
            char request[8192];
            size_t got = 0;
            while (got < sizeof request) {
                const ssize_t n = ::recv(client, request + got, sizeof request - got, 0);
                if (n <= 0)
                    break;
                got += size_t(n);
                if (std::string(request, got).find("\r\n\r\n") != std::string::npos)
                    break;
            }
            // Content-Length plus Connection: close tells the client where the body ends; the
            // server then closes the connection.
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nETag: \"bench\"\r\nContent-Length: "
                + std::to_string(m_size) + "\r\nConnection: close\r\n\r\n";
            bool ok = ::send(client, head.data(), head.size(), MSG_NOSIGNAL) == ssize_t(head.size());
            // `sent` advances by what send really took, so a short send only adds rounds.
            // MSG_NOSIGNAL turns a hung-up client into an error instead of SIGPIPE.
            for (qint64 sent = 0; ok && sent < m_size;) {
                const size_t chunk = size_t(std::min<qint64>(qint64(block.size()), m_size - sent));
                const ssize_t n = ::send(client, block.data(), chunk, MSG_NOSIGNAL);
                ok = n > 0;
                sent += n;
            }
            ::close(client);
        }
    }

    qint64 m_size;
    int m_socket = -1;
    quint16 m_port = 0;
    // The destructor's thread writes this flag while the serving thread reads it.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

/// The process's resident memory in bytes.
qint64 residentBytes()
{
    // VmRSS is given in kB; for example "VmRSS:   123456 kB" yields 123456 * 1024. The function
    // returns 0 when the file or the line is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

void BM_LoopbackDownloadAgainstCurl(benchmark::State &state)
{
    const qint64 size = fileBytes();
    LoopbackServer server(size);
    QTemporaryDir folder;
    // The documents folder and shared object store are set before the engine runs and cleared
    // after the loop, so the engine writes only inside the temporary folder.
    lumo::download::setDocumentsFolder(folder.filePath(QStringLiteral("Documents")));
    lumo::db::ObjectStore store(folder.filePath(QStringLiteral("objects.sqlite")));
    lumo::db::installSharedObjectStore(&store);

    for (auto _ : state) {
        // curl, with its default buffers, writing to a file in the same folder.
        const QString curlFile = folder.filePath(QStringLiteral("curl.bin"));
        QElapsedTimer clock;
        clock.start();
        // execute blocks until curl exits, so curl's time includes starting its process.
        const int curlStatus = QProcess::execute(QStringLiteral("curl"),
                                                 {QStringLiteral("-sS"), QStringLiteral("-o"), curlFile, server.url()});
        const double curlSeconds = double(clock.nsecsElapsed()) / 1e9;
        if (curlStatus != 0 || QFileInfo(curlFile).size() != size) {
            state.SkipWithError("curl did not fetch the whole file");
            break;
        }
        QFile::remove(curlFile);

        // The engine: the same file as a film download, stored and recorded.
        auto item = std::make_shared<lumo::DownloadItem>(0, false, 1, QString(), QString(), QString(), server.url(),
                                                         QStringLiteral("Bench"), std::nullopt, std::nullopt);
        auto group = std::make_shared<lumo::DownloadItems>();
        group->arrayOfDownloadItem.push_back(item);
        lumo::DownloadManager::shared().append(group);
        // A 50 ms timer samples resident memory while the event loop turns, keeping the peak
        // relative to the figure taken just before the download.
        const qint64 before = residentBytes();
        qint64 peak = before;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] { peak = std::max(peak, residentBytes()); });
        sampler.start(50);
        clock.restart();
        item->startDownload();
        // The wait is capped at 600000 ms, ten minutes; each processEvents call sleeps up to 50 ms
        // for new events.
        QDeadlineTimer deadline(600000);
        while (item->state() != lumo::DownloadItemState::finished && item->state() != lumo::DownloadItemState::failed
               && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const double oursSeconds = double(clock.nsecsElapsed()) / 1e9;
        sampler.stop();
        // One last sample after stopping the timer catches growth after the final tick.
        peak = std::max(peak, residentBytes());
        if (item->state() != lumo::DownloadItemState::finished
            || QFileInfo(item->newMovieURL->toLocalFile()).size() != size) {
            state.SkipWithError("the engine did not store the whole file");
            break;
        }
        QFile::remove(item->newMovieURL->toLocalFile());
        // The shared manager is emptied so it holds no finished item afterwards.
        lumo::DownloadManager::shared().reset();

        const double megabytes = double(size) / (1024.0 * 1024.0);
        state.counters["curl_MBps"] = megabytes / curlSeconds;
        state.counters["ours_MBps"] = megabytes / oursSeconds;
        // ratio = curl time / engine time, so 2 s for curl and 4 s for the engine gives 0.5; above
        // 1 means the engine was faster.
        state.counters["ratio"] = curlSeconds / oursSeconds;
        state.counters["rss_growth_MB"] = double(peak - before) / (1024.0 * 1024.0);
        // With UseManualTime, the reported time is the engine's download alone.
        state.SetIterationTime(oursSeconds);
    }
    lumo::db::installSharedObjectStore(nullptr);
    lumo::download::setDocumentsFolder({});
}
// The download runs once, reported in seconds.
BENCHMARK(BM_LoopbackDownloadAgainstCurl)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    // The shared main runs this under a QApplication on the offscreen platform unless another is
    // set.
    return runWidgetBenchmarks(argc, argv);
}
