/*
 * Loads images by address into widgets. Each request records the target's address and a fresh
 * token, is answered from the memory cache when it can be, and otherwise joins a single in-flight
 * entry per address. That entry reads the disk cache or starts a network download, decodes the
 * bytes on a background queue, and returns to the main queue to deliver. Delivery fills the memory
 * cache and calls only the waiters whose token is still current. Detaching the last waiter of an
 * entry that is not decoding aborts its download.
 */
#include "platform/ui/image/RemoteImageLoader.h"

#include "platform/net/BodyLimit.h"
#include "platform/net/ServiceAddress.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/image/ImageView.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QStandardPaths>
#include <QtGui/QIcon>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkDiskCache>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <optional>

namespace lumo::ui {
namespace {

// Dynamic property that marks a target whose destroyed signal is already connected, so repeated
// loads into one widget connect only once.
constexpr const char *kWatchedProperty = "_lumoImageLoaderWatched";
// Disk copies expire this many days after storeOnDisk writes them.
constexpr int kDiskCacheDays = 14;

bool isHttp(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Only the raster formats the service sends. Decoding by content alone would also parse an SVG
// sent as a "photo", which may draw further (local) files.
QImage decodeRaster(const QByteArray &bytes)
{
    static const QByteArray kRasterFormats[] = {"png", "jpeg", "gif", "webp"};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    // The format is sniffed from the bytes and lowercased. Anything not in the list, including an
    // empty answer for unknown data, gives a null image.
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    if (std::find(std::begin(kRasterFormats), std::end(kRasterFormats), format) == std::end(kRasterFormats))
        return {};
    // The reader starts from the first byte, whatever position the sniffing left.
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    // The reader is held to the sniffed format and cannot switch to another handler on its own.
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

int costInKilobytes(const QImage &image)
{
    // Cost is counted in kilobytes, with a minimum of 1. A 390×844 ARGB32 image of 1,316,640 bytes
    // costs 1285, and a 100-byte image costs 1.
    return static_cast<int>(std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

} // namespace

RemoteImageLoader::RemoteImageLoader(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
    m_network = new QNetworkAccessManager(this);
    // Each redirect is checked against the address rule (redirected(), below in startDownload).
    m_network->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    if (!m_options.diskCacheDirectory.isEmpty()) {
        m_disk = new QNetworkDiskCache(this);
        m_disk->setCacheDirectory(m_options.diskCacheDirectory);
        m_disk->setMaximumCacheSize(m_options.diskCacheBytes);
    }
    // The memory cache counts its cost in kilobytes, matching costInKilobytes, so the default 96
    // MB gives a maximum cost of 98304.
    m_memory.setMaxCost(static_cast<qsizetype>(std::max<qint64>(1, m_options.memoryCacheBytes / 1024)));
}

RemoteImageLoader::~RemoteImageLoader()
{
    // Each pending reply is disconnected before it is aborted, so its finished signal cannot reach
    // downloadFinished on a loader that is being destroyed.
    for (auto &entry : m_inflight) {
        if (entry.reply) {
            entry.reply->disconnect(this);
            entry.reply->abort();
        }
    }
}

RemoteImageLoader &RemoteImageLoader::shared()
{
    // If the application object deletes its child loader, the pointer becomes null and the next
    // call builds a new loader.
    static QPointer<RemoteImageLoader> instance;
    if (!instance) {
        Options options;
        options.diskCacheDirectory =
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
        instance = new RemoteImageLoader(options, QCoreApplication::instance());
    }
    return *instance;
}

void RemoteImageLoader::watch(QObject *target)
{
    if (target->property(kWatchedProperty).toBool())
        return;
    target->setProperty(kWatchedProperty, true);
    // At destruction, detach only uses the pointer as a hash key and never dereferences it.
    connect(target, &QObject::destroyed, this, [this](QObject *gone) { detach(gone); });
}

void RemoteImageLoader::detach(QObject *target, const QUrl &keepDownloadOf)
{
    const QUrl url = m_targets.take(target);
    m_tokens.remove(target);
    const auto it = m_inflight.find(url);
    if (it == m_inflight.end())
        return;
    // Besides this target's own waiter, any waiter whose target was already destroyed is pruned.
    it->waiters.removeIf([target](const Waiter &w) { return w.target.isNull() || w.target == target; });
    // An entry that is decoding is kept: its result is still delivered and cached. The
    // keepDownloadOf address also survives, so that load can re-join it.
    if (it->waiters.isEmpty() && !it->decoding && url != keepDownloadOf) {
        // Nobody waits any more (the cell scrolled away): stop the download.
        if (QNetworkReply *reply = it->reply) {
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
        m_inflight.erase(it);
    }
}

void RemoteImageLoader::load(QObject *target, const QUrl &url, Apply apply, const QImage &placeholder,
    Completion completion, net::AddressOrigin origin)
{
    // A null target or a missing apply does nothing at all, and the completion is not called
    // either.
    if (!target || !apply)
        return;
    watch(target);

    // Asking again for the address the target already waits for must not abort its download.
    detach(target, url);

    // Every load gets a fresh token. deliver compares it with the target's current token, so a
    // waiter from an earlier load into a reused widget is skipped.
    const quint64 token = ++m_nextToken;
    m_tokens.insert(target, token);
    m_targets.insert(target, url);

    // Checked before the caches: a file another caller stored and showed is still not the service's.
    if (const std::optional<QString> refusal = net::addressRefusal(url, origin)) {
        // A refused address shows the placeholder and leaves no recorded address, so currentUrl
        // returns empty for this target.
        apply(placeholder);
        m_targets.remove(target);
        m_tokens.remove(target);
        // An empty address is a row without a picture, not worth a line.
        if (!url.isEmpty())
            qWarning("%s (a picture)", qPrintable(*refusal));
        if (completion)
            completion(Result{{}, *refusal, Source::Network});
        return;
    }
    // A hit is looked up by the URL's string form and applied synchronously. The token stays
    // recorded, although nothing is pending.
    if (QImage *cached = m_memory.object(url.toString())) {
        apply(*cached);
        if (completion)
            completion(Result{*cached, {}, Source::Memory});
        return;
    }

    apply(placeholder);
    // This is tested before operator[] creates the entry, so a second load of the same address
    // only adds a waiter to the running one.
    const bool started = m_inflight.contains(url);
    Inflight &entry = m_inflight[url];
    entry.waiters.append(Waiter{target, token, std::move(apply), std::move(completion)});
    if (started)
        return;

    // Only http and https addresses use the disk cache. Other schemes go straight to
    // startDownload.
    if (m_disk && isHttp(url)) {
        if (QIODevice *stored = m_disk->data(url)) {
            std::optional<QByteArray> bytes = net::readWithin(*stored, net::kMaximumPictureBytes);
            delete stored;
            if (bytes) {
                // The decoding flag stops detach from erasing the entry while the worker still
                // holds its bytes.
                entry.decoding = true;
                decode(url, std::move(*bytes), Source::Disk);
                return;
            }
            // A stored copy past the cap is no picture of ours: dropped and fetched again, as a damaged one is.
            m_disk->remove(url);
        }
    }
    startDownload(url);
}

void RemoteImageLoader::setImage(ImageView *view, const QUrl &url, const QImage &placeholder, Completion completion,
    net::AddressOrigin origin)
{
    // The apply closures hold QPointers, so a widget deleted before delivery is never touched.
    QPointer<ImageView> guard(view);
    load(view, url, [guard](const QImage &image) { if (guard) guard->setImage(image); }, placeholder,
        std::move(completion), origin);
}

void RemoteImageLoader::setImage(QLabel *label, const QUrl &url, const QImage &placeholder, Completion completion,
    net::AddressOrigin origin)
{
    QPointer<QLabel> guard(label);
    load(label, url, [guard](const QImage &image) {
        if (!guard)
            return;
        // A null image clears the label rather than setting an empty pixmap.
        if (image.isNull())
            guard->clear();
        else
            guard->setPixmap(QPixmap::fromImage(image));
    }, placeholder, std::move(completion), origin);
}

void RemoteImageLoader::setImage(QAbstractButton *button, const QUrl &url, const QImage &placeholder,
    Completion completion, net::AddressOrigin origin)
{
    QPointer<QAbstractButton> guard(button);
    load(button, url, [guard](const QImage &image) {
        if (guard)
            guard->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    }, placeholder, std::move(completion), origin);
}

void RemoteImageLoader::cancel(QObject *target)
{
    if (target)
        detach(target);
}

QUrl RemoteImageLoader::currentUrl(QObject *target) const
{
    return m_targets.value(target);
}

QImage RemoteImageLoader::cachedImage(const QUrl &url) const
{
    const QImage *image = m_memory.object(url.toString());
    return image ? *image : QImage();
}

void RemoteImageLoader::clearMemoryCache()
{
    m_memory.clear();
}

void RemoteImageLoader::startDownload(const QUrl &url)
{
    QNetworkRequest request(url);
    // The timeout counts time without any data moving; the default of 60000 ms ends a download
    // stalled for a minute.
    request.setTransferTimeout(m_options.timeoutMs);
    // The loader keeps its own disk cache keyed by address, whatever cache headers the server sends.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The disk cache is read and written directly in this file, so the manager is told to use only
    // the network.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = m_network->get(request);
    // The entry exists here: load created it, and decode's retry path only calls this function
    // after finding the entry.
    m_inflight[url].reply = reply;
    // Redirects go on to web addresses only, and never from https down to http.
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        // A downgrade is aborted without asking admitAddress. Otherwise the target must pass as a
        // service address, whatever origin the first request named.
        const bool downgrade = reply->url().scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
        if (!downgrade && net::admitAddress(target, net::AddressOrigin::Service, "a picture's redirect"))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    // A picture is read whole: one larger than any poster is not read on.
    net::limitBody(reply, net::kMaximumPictureBytes);
    // Capturing the reply lets downloadFinished tell this reply apart from a later one started for
    // the same address.
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] { downloadFinished(url, reply); });
}

void RemoteImageLoader::downloadFinished(const QUrl &url, QNetworkReply *reply)
{
    // The reply is freed in every case, including a stale one.
    reply->deleteLater();
    const auto it = m_inflight.find(url);
    // A missing entry means it was aborted and erased. A different reply means a retry replaced
    // this one. Either way this result is not wanted.
    if (it == m_inflight.end() || it->reply != reply)
        return;
    it->reply = nullptr;
    // Asked first: the body may have arrived whole before the transfer could be stopped.
    if (net::bodyExceedsLimit(reply)) {
        qWarning("A picture larger than %lld bytes was left out", net::kMaximumPictureBytes);
        deliver(url, {}, QStringLiteral("The picture is larger than %1 bytes").arg(net::kMaximumPictureBytes),
            Source::Network);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        deliver(url, {}, reply->errorString(), Source::Network);
        return;
    }
    if (isHttp(url)) {
        // An error page or a partial body is no image, even if it happens to decode.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Only 200 and 203 count as a full image body. For example, a 206 partial body or a 404
        // page is reported as an HTTP status error.
        if (status != 200 && status != 203) {
            deliver(url, {}, QStringLiteral("HTTP status %1").arg(status), Source::Network);
            return;
        }
    }
    it->decoding = true;
    // The size cap was already checked above, so readAll stays within kMaximumPictureBytes.
    decode(url, reply->readAll(), Source::Network);
}

void RemoteImageLoader::decode(const QUrl &url, QByteArray bytes, Source source)
{
    // The QPointer lets the main-queue step notice a loader that was destroyed while the worker
    // decoded.
    QPointer<RemoteImageLoader> self(this);
    runOnBackgroundQueue([self, url, bytes = std::move(bytes), source] {
        const QImage image = decodeRaster(bytes);
        runOnMainQueue([self, url, bytes, image, source] {
            if (!self)
                return;
            // Only network bytes that decoded are written to disk. Undecodable bodies are never
            // cached, and disk hits are not written again.
            if (!image.isNull() && source == Source::Network)
                self->storeOnDisk(url, bytes);
            // The decoding flag kept the entry from being erased, so its waiters stay attached to
            // the new download. Resetting the flag lets a later detach abort that download.
            if (image.isNull() && source == Source::Disk) {
                // A damaged cache file: drop it and fetch the image again.
                self->m_disk->remove(url);
                const auto it = self->m_inflight.find(url);
                if (it != self->m_inflight.end()) {
                    it->decoding = false;
                    self->startDownload(url);
                }
                return;
            }
            self->deliver(url, image, image.isNull() ? QStringLiteral("Undecodable image") : QString(), source);
        });
    });
}

void RemoteImageLoader::deliver(const QUrl &url, const QImage &image, const QString &error, Source source)
{
    // The entry is removed before any callback runs, so a callback that loads the same address
    // again starts a fresh entry instead of joining this finished one.
    const Inflight entry = m_inflight.take(url);
    if (!image.isNull())
        m_memory.insert(url.toString(), new QImage(image), costInKilobytes(image));
    const Result result{image, error, source};
    for (const Waiter &waiter : entry.waiters) {
        // A target given another address, cancelled or destroyed meanwhile gets nothing.
        if (!waiter.target || m_tokens.value(waiter.target) != waiter.token)
            continue;
        // Failures skip apply, so the placeholder applied in load stays.
        if (!image.isNull() && waiter.apply)
            waiter.apply(image);
        if (waiter.completion)
            waiter.completion(result);
    }
}

void RemoteImageLoader::storeOnDisk(const QUrl &url, const QByteArray &bytes)
{
    if (!m_disk || !isHttp(url))
        return;
    // The expiry is fixed at kDiskCacheDays from now, whatever headers the server sent.
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime::currentDateTimeUtc());
    meta.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(kDiskCacheDays));
    // If prepare returns null, nothing is stored.
    if (QIODevice *device = m_disk->prepare(meta)) {
        device->write(bytes);
        m_disk->insert(device);
    }
}

} // namespace lumo::ui
