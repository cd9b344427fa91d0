#include "platform/download/BackgroundDownloadManager.h"

#include "platform/net/ServiceAddress.h"
#include "platform/queue/MainQueue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <cmath>

namespace lumo::download {
namespace {

Q_LOGGING_CATEGORY(lcDownload, "lumo.download")

// Measured on loopback: a small read buffer keeps the network thread and this one streaming in
// step (larger ones are slower and cost memory), and bounds what a transfer holds in memory.
constexpr qint64 kReadBufferBytes = 512 * 1024;
constexpr qint64 kChunkBytes = 512 * 1024;
constexpr int kIdleLimitMs = 30000;
constexpr int kReportIntervalMs = 250;
constexpr int kSpeedWindowMs = 1000;
constexpr double kResumeDelaySeconds = 0.5;
// A server in trouble gets a growing pause before each new try: 2 s, 4 s, 8 s.
constexpr double kServerRetryFirstDelaySeconds = 2.0;

QMutex openerMutex;
SinkOpener installedOpener;
QSet<QString> partialsInUse; // guarded by openerMutex

std::unique_ptr<QIODevice> openSink(const QString &path, bool append)
{
    SinkOpener opener;
    {
        QMutexLocker lock(&openerMutex);
        opener = installedOpener;
    }
    if (opener)
        return opener(path, append);
    auto file = std::make_unique<QFile>(path);
    // A new file is the viewer's alone from its first byte (Documents is private as well).
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file->open(append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate,
                    ownerOnly))
        return nullptr;
    return file;
}

QNetworkAccessManager &transferManager()
{
    static QNetworkAccessManager *manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

struct ContentRange {
    qint64 first = -1;
    qint64 total = -1; // -1 when the server says "*"
};

std::optional<ContentRange> parseContentRange(const QByteArray &header)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*bytes\s+(\d+)-(\d+)/(\d+|\*)\s*$)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header));
    if (!match.hasMatch())
        return std::nullopt;
    ContentRange range;
    range.first = match.captured(1).toLongLong();
    range.total = match.captured(3) == QLatin1String("*") ? -1 : match.captured(3).toLongLong();
    return range;
}

/// The validator that `If-Range` accepts: a strong entity tag, else the modification date.
QByteArray validatorOf(const QNetworkReply &reply)
{
    const QByteArray tag = reply.rawHeader("ETag").trimmed();
    if (!tag.isEmpty() && !tag.startsWith("W/"))
        return tag;
    return reply.rawHeader("Last-Modified").trimmed();
}

} // namespace

ScaledFigure scaledBytes(double bytes)
{
    constexpr double kb = 1024.0;
    if (bytes >= kb * kb * kb)
        return {float(bytes / (kb * kb * kb)), QStringLiteral("GB")};
    if (bytes >= kb * kb)
        return {float(bytes / (kb * kb)), QStringLiteral("MB")};
    return {float(bytes / kb), QStringLiteral("KB")};
}

struct BackgroundDownloadManager::Task {
    int index = 0;
    QString fileName;
    QUrl url;
    QString destination;
    QString partial;
    TaskState state = TaskState::running;
    QPointer<QNetworkReply> reply;
    std::unique_ptr<QIODevice> sink;
    QByteArray validator;
    qint64 written = 0;
    qint64 total = -1;
    int resumesLeft = kAutomaticResumes;
    int serverRetriesLeft = kServerErrorRetries;
    /// The furthest the file has come; only bytes past it count as progress that renews the budgets.
    qint64 furthest = 0;
    bool restartedOnce = false;
    QElapsedTimer reportClock;
    QElapsedTimer speedClock;
    qint64 speedWindowBytes = 0;
    double bytesPerSecond = -1;
    /// Why the address or a redirect on the way was refused: the task fails for good.
    std::optional<QString> refusal;
};

BackgroundDownloadManager::BackgroundDownloadManager(QString sessionIdentifier, BackgroundDownloadDelegate *delegate,
                                                     std::function<void()> backgroundCompletionHandler)
    : m_sessionIdentifier(std::move(sessionIdentifier)),
      m_delegate(delegate),
      m_backgroundCompletionHandler(std::move(backgroundCompletionHandler))
{
}

BackgroundDownloadManager::~BackgroundDownloadManager()
{
    // As when the process ends: transfers stop, partial files stay for a later clean-up.
    QMutexLocker lock(&openerMutex);
    for (auto &task : m_tasks) {
        dropReply(*task);
        partialsInUse.remove(task->partial);
    }
}

bool BackgroundDownloadManager::isPartialInUse(const QString &path)
{
    QMutexLocker lock(&openerMutex);
    return partialsInUse.contains(path);
}

void BackgroundDownloadManager::setSinkOpener(SinkOpener opener)
{
    QMutexLocker lock(&openerMutex);
    installedOpener = std::move(opener);
}

int BackgroundDownloadManager::addTask(const QString &fileName, const QUrl &url, const QString &destinationPath)
{
    auto task = std::make_unique<Task>();
    task->index = int(m_tasks.size());
    task->fileName = fileName;
    task->url = url;
    task->destination = destinationPath;
    task->partial = destinationPath + partialSuffix();
    {
        QMutexLocker lock(&openerMutex);
        partialsInUse.insert(task->partial);
    }
    m_tasks.push_back(std::move(task));
    startRequest(*m_tasks.back());
    return m_tasks.back()->index;
}

BackgroundDownloadManager::Task *BackgroundDownloadManager::taskAt(int index)
{
    if (index < 0 || index >= int(m_tasks.size()))
        return nullptr;
    return m_tasks[size_t(index)].get();
}

std::optional<TaskState> BackgroundDownloadManager::taskState(int index) const
{
    if (index < 0 || index >= int(m_tasks.size()))
        return std::nullopt;
    return m_tasks[size_t(index)]->state;
}

void BackgroundDownloadManager::pauseTask(int index)
{
    Task *task = taskAt(index);
    if (!task || task->state != TaskState::running)
        return;
    task->state = TaskState::paused;
    dropReply(*task);
}

void BackgroundDownloadManager::resumeTask(int index)
{
    Task *task = taskAt(index);
    if (!task || (task->state != TaskState::paused && task->state != TaskState::failed))
        return;
    renewBudgets(*task);
    task->restartedOnce = false;
    startRequest(*task);
}

void BackgroundDownloadManager::renewBudgets(Task &task)
{
    task.resumesLeft = kAutomaticResumes;
    task.serverRetriesLeft = kServerErrorRetries;
}

void BackgroundDownloadManager::startOver(Task &task)
{
    task.restartedOnce = true;
    task.validator.clear();
    QFile::remove(task.partial);
    startRequest(task);
}

void BackgroundDownloadManager::startAgainAfter(Task &task, double seconds)
{
    Task *t = &task;
    runOnMainQueueAfter(seconds, [this, t] {
        if (t->state == TaskState::running && !t->reply)
            startRequest(*t);
    }, this);
}

void BackgroundDownloadManager::cancelTask(int index)
{
    Task *task = taskAt(index);
    if (!task || task->state == TaskState::finished || task->state == TaskState::cancelled)
        return;
    task->state = TaskState::cancelled;
    dropReply(*task);
    QFile::remove(task->partial);
}

void BackgroundDownloadManager::dropReply(Task &task)
{
    if (QNetworkReply *reply = task.reply.data()) {
        task.reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    if (task.sink) {
        task.sink->close();
        task.sink.reset();
    }
}

void BackgroundDownloadManager::startRequest(Task &task)
{
    dropReply(task);
    task.state = TaskState::running;
    const QFileInfo partial(task.partial);
    qint64 have = partial.exists() ? partial.size() : 0;
    // Without a validator the bytes on disk cannot be proven to belong to the same file.
    if (have > 0 && task.validator.isEmpty()) {
        QFile::remove(task.partial);
        have = 0;
    }
    task.written = have;

    // Addresses come from the service: a file or another scheme is never fetched. Told on the next
    // turn, as every other failure is, so the caller has its index first.
    task.refusal = net::addressRefusal(task.url);
    if (task.refusal) {
        qCWarning(lcDownload, "%s", qPrintable(*task.refusal));
        Task *t = &task;
        QMetaObject::invokeMethod(this, [this, t] {
            if (t->state == TaskState::running && !t->reply && t->refusal)
                fail(*t, QStringLiteral("The download address was refused"), false);
        }, Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(task.url);
    // Each redirect is held to the same rule, and never goes from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(kIdleLimitMs);
    // An explicit identity encoding keeps the body byte for byte what the length headers count.
    request.setRawHeader("Accept-Encoding", "identity");
    if (have > 0) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(have) + '-');
        request.setRawHeader("If-Range", task.validator);
    }
    QNetworkReply *reply = transferManager().get(request);
    reply->setReadBufferSize(kReadBufferBytes);
    task.reply = reply;
    Task *t = &task;
    connect(reply, &QNetworkReply::redirected, this, [t, reply](const QUrl &target) {
        if (t->reply != reply)
            return;
        const QUrl from = reply->url();
        t->refusal = net::addressRefusal(target);
        if (!t->refusal && from.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https"))
            t->refusal = QStringLiteral("Refused a redirect from https to %1").arg(target.scheme());
        if (t->refusal) {
            qCWarning(lcDownload, "%s", qPrintable(*t->refusal));
            reply->abort();
            return;
        }
        emit reply->redirectAllowed();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, t, reply] {
        if (t->reply == reply)
            onHeaders(*t);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, t, reply] {
        if (t->reply == reply)
            onData(*t);
    });
    connect(reply, &QNetworkReply::finished, this, [this, t, reply] {
        if (t->reply == reply)
            onFinished(*t);
    });
    task.reportClock.start();
    task.speedClock.start();
    task.speedWindowBytes = task.written;
    task.bytesPerSecond = -1;
}

void BackgroundDownloadManager::onHeaders(Task &task)
{
    QNetworkReply &reply = *task.reply;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (task.sink || status == 0 || (status >= 300 && status < 400))
        return;
    bool append = false;
    if (status == 206) {
        const std::optional<ContentRange> range = parseContentRange(reply.rawHeader("Content-Range"));
        // A server that ignores If-Range still sends the rest of whatever it holds now: a part of
        // another version of the file unless it comes with the validator of the bytes we have.
        const bool sameFile = !task.validator.isEmpty() && validatorOf(reply) == task.validator;
        if (!range || range->first != task.written || !sameFile) {
            if (task.restartedOnce) {
                fail(task, QStringLiteral("The server sent an unexpected part of the file"), false);
                return;
            }
            // Not the part we asked for: start the file over.
            startOver(task);
            return;
        }
        task.total = range->total;
        append = true;
    } else if (status >= 200 && status < 300) {
        // The whole file from its start: the range was ignored or the file changed since.
        task.written = 0;
        const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
        task.total = length.isValid() ? length.toLongLong() : -1;
        task.validator = validatorOf(reply);
        task.speedWindowBytes = 0;
    } else if (status == 416 && task.written > 0 && !task.restartedOnce) {
        startOver(task);
        return;
    } else {
        return; // an error answer: its body is never written, the end reports it
    }
    task.sink = openSink(task.partial, append);
    if (!task.sink)
        fail(task, QStringLiteral("The file cannot be written"), false);
}

void BackgroundDownloadManager::onData(Task &task)
{
    QNetworkReply &reply = *task.reply;
    if (!task.sink) {
        reply.skip(reply.bytesAvailable());
        return;
    }
    // One buffer for every read of this thread, instead of one per arrival.
    static thread_local QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    while (reply.bytesAvailable() > 0) {
        const qint64 got = reply.read(chunk.data(), chunk.size());
        if (got <= 0)
            break;
        if (task.sink->write(chunk.constData(), got) != got) {
            qCWarning(lcDownload, "Writing %s failed: %s", qPrintable(task.partial),
                      qPrintable(task.sink->errorString()));
            fail(task, QStringLiteral("The file cannot be written: the disk may be full"), false);
            return;
        }
        task.written += got;
    }
    // A connection that drops now and then is no failure while the file keeps growing.
    if (task.written > task.furthest) {
        task.furthest = task.written;
        renewBudgets(task);
    }
    reportProgress(task, false);
}

void BackgroundDownloadManager::onFinished(Task &task)
{
    // The delegate's owner may let go of this manager from inside a report (a finished download
    // leaves every list that held it): past each report, nothing of it is touched unless it lives.
    const QPointer<BackgroundDownloadManager> alive(this);
    QNetworkReply *reply = task.reply.data();
    const QNetworkReply::NetworkError error = reply->error();
    // Bytes that arrived before a cut are kept: the resume continues after them.
    if (task.sink)
        onData(task);
    if (!alive || task.state != TaskState::running || task.reply != reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString errorText = reply->errorString();
    task.reply = nullptr;
    reply->deleteLater();
    bool flushed = true;
    if (task.sink) {
        if (auto *file = qobject_cast<QFileDevice *>(task.sink.get()))
            flushed = file->flush();
        task.sink->close();
        task.sink.reset();
    }
    if (!flushed) {
        fail(task, QStringLiteral("The file cannot be written: the disk may be full"), false);
        return;
    }
    if (task.refusal) {
        fail(task, QStringLiteral("The download address was refused"), false);
        return;
    }
    // A server whose certificate does not prove its address proves it no better on another try.
    // The bytes on disk came from a server that did: they stay for a resume.
    if (error == QNetworkReply::SslHandshakeFailedError) {
        fail(task, errorText, true);
        return;
    }
    if (status >= 300 && error != QNetworkReply::NoError && status != 0) {
        // A server error may pass; anything else is the answer for good.
        if (status >= 500 && task.serverRetriesLeft > 0) {
            const int tried = kServerErrorRetries - task.serverRetriesLeft;
            --task.serverRetriesLeft;
            startAgainAfter(task, kServerRetryFirstDelaySeconds * double(1 << tried));
            return;
        }
        fail(task, QStringLiteral("The server answered %1").arg(status), true);
        return;
    }
    const bool complete = error == QNetworkReply::NoError && status >= 200 && status < 300
        && (task.total < 0 || task.written == task.total);
    if (!complete) {
        // A cut connection or a short body: continue where the file ends, a few times.
        if (task.resumesLeft > 0) {
            --task.resumesLeft;
            startAgainAfter(task, kResumeDelaySeconds);
            return;
        }
        fail(task, error == QNetworkReply::NoError ? QStringLiteral("The download ended before the whole file arrived")
                                                   : errorText,
             true);
        return;
    }
    task.total = task.written;
    reportProgress(task, true);
    if (!alive)
        return;
    task.state = TaskState::finished;
    const QString partial = task.partial;
    const int index = task.index;
    const std::function<void()> completionHandler = m_backgroundCompletionHandler;
    if (m_delegate)
        m_delegate->downloadFinishedAt(index, partial);
    if (QFile::exists(partial))
        QFile::remove(partial);
    if (completionHandler)
        completionHandler();
}

void BackgroundDownloadManager::fail(Task &task, const QString &reason, bool keepPartial)
{
    dropReply(task);
    if (!keepPartial) {
        QFile::remove(task.partial);
        task.validator.clear();
    }
    task.state = TaskState::failed;
    qCWarning(lcDownload, "Download of %s failed: %s", qPrintable(task.url.toString()), qPrintable(reason));
    if (m_delegate)
        m_delegate->downloadFailed(task.index, reason);
}

void BackgroundDownloadManager::reportProgress(Task &task, bool force)
{
    if (!force && task.reportClock.elapsed() < kReportIntervalMs)
        return;
    task.reportClock.restart();
    const qint64 windowMs = task.speedClock.elapsed();
    if (windowMs >= kSpeedWindowMs || (force && windowMs > 0)) {
        task.bytesPerSecond = double(task.written - task.speedWindowBytes) * 1000.0 / double(windowMs);
        task.speedClock.restart();
        task.speedWindowBytes = task.written;
    }
    TaskProgress progress;
    progress.downloadedSize = scaledBytes(double(task.written));
    if (task.total > 0) {
        progress.totalSize = scaledBytes(double(task.total));
        progress.progress = float(std::min(1.0, double(task.written) / double(task.total)));
    }
    if (task.bytesPerSecond >= 0) {
        progress.speed = scaledBytes(task.bytesPerSecond);
        if (task.total > 0 && task.bytesPerSecond > 0) {
            const qint64 left = qint64(std::ceil(double(task.total - task.written) / task.bytesPerSecond));
            progress.remainingTime = TaskProgress::Remaining{int(left / 3600), int(left % 3600 / 60), int(left % 60)};
        }
    }
    if (m_delegate)
        m_delegate->downloadProgress(task.index, progress);
}

} // namespace lumo::download
