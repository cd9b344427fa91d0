#pragma once

#include <QtCore/QCache>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include "platform/net/ServiceAddress.h"

#include <functional>

class QAbstractButton;
class QLabel;
class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

namespace lumo::ui {

class ImageView;

/// Loads images by address into views, through a memory cache of decoded images and a disk
/// cache of the downloaded bytes.
///
/// Each view remembers the address it was last asked to show. A load that finishes after the view
/// was given another address (a reused cell) or was cancelled is ignored for that view, so a view
/// never shows the image meant for its earlier row. Everything runs on the main thread; decoding
/// runs on a background worker.
///
/// Addresses follow the rule of net/ServiceAddress.h for the origin the caller names: a picture
/// is the service's (http and https, redirects too) unless the caller stored it itself (a
/// downloaded poster, a local file inside the documents folder); anything else keeps the
/// placeholder. Only raster pictures are decoded (PNG, JPEG, GIF, WebP where Qt has it), never
/// SVG, and none larger than net::kMaximumPictureBytes is shown or kept, however fast it arrived.
class RemoteImageLoader : public QObject {
    Q_OBJECT

public:
    enum class Source { Memory, Disk, Network };

    struct Result {
        QImage image;       ///< null on failure
        QString error;      ///< empty on success
        Source source = Source::Network;
    };
    using Completion = std::function<void(const Result &)>;
    /// Puts an image into the target; called with a null image to clear it.
    using Apply = std::function<void(const QImage &)>;

    struct Options {
        QString diskCacheDirectory;
        qint64 diskCacheBytes = 256LL * 1024 * 1024;
        /// Decoded images kept in memory: enough for a few screens of a poster grid
        /// (a 3x-scale poster is roughly 1 MB decoded).
        qint64 memoryCacheBytes = 96LL * 1024 * 1024;
        int timeoutMs = 60000;
    };

    explicit RemoteImageLoader(Options options, QObject *parent = nullptr);
    ~RemoteImageLoader() override;

    /// The application's loader, with its disk cache in the user's cache folder.
    static RemoteImageLoader &shared();

    /// Starts showing `url` in `target`. On a memory hit the image is applied at once; otherwise
    /// the placeholder (a null image clears the target) is applied now and the image on arrival.
    /// On failure the placeholder stays. `completion` runs on the main thread once the load ends,
    /// unless the target was given another address, cancelled or destroyed first. `origin` is where
    /// the address came from: what the service or another viewer sent, unless the caller stored
    /// the picture itself. Where it lies never decides: a service may name a file:// address too.
    void load(QObject *target, const QUrl &url, Apply apply, const QImage &placeholder = {}, Completion completion = {},
        net::AddressOrigin origin = net::AddressOrigin::Service);
    void setImage(ImageView *view, const QUrl &url, const QImage &placeholder = {}, Completion completion = {},
        net::AddressOrigin origin = net::AddressOrigin::Service);
    void setImage(QLabel *label, const QUrl &url, const QImage &placeholder = {}, Completion completion = {},
        net::AddressOrigin origin = net::AddressOrigin::Service);
    void setImage(QAbstractButton *button, const QUrl &url, const QImage &placeholder = {}, Completion completion = {},
        net::AddressOrigin origin = net::AddressOrigin::Service);

    /// Forgets what `target` waits for; a pending download nobody else needs is aborted.
    void cancel(QObject *target);

    /// The address `target` was last asked to show (empty when none or cancelled).
    QUrl currentUrl(QObject *target) const;

    /// The decoded image in memory for `url`, if any.
    QImage cachedImage(const QUrl &url) const;
    void clearMemoryCache();
    int downloadsInFlight() const { return m_inflight.size(); }

private:
    struct Waiter {
        QPointer<QObject> target;
        quint64 token = 0;
        Apply apply;
        Completion completion;
    };
    struct Inflight {
        QPointer<QNetworkReply> reply;
        QList<Waiter> waiters;
        bool decoding = false;
    };

    void watch(QObject *target);
    void detach(QObject *target, const QUrl &keepDownloadOf = {});
    void startDownload(const QUrl &url);
    void downloadFinished(const QUrl &url, QNetworkReply *reply);
    void decode(const QUrl &url, QByteArray bytes, Source source);
    void deliver(const QUrl &url, const QImage &image, const QString &error, Source source);
    void storeOnDisk(const QUrl &url, const QByteArray &bytes);

    Options m_options;
    QNetworkAccessManager *m_network = nullptr;
    QNetworkDiskCache *m_disk = nullptr;
    QCache<QString, QImage> m_memory;
    QHash<QUrl, Inflight> m_inflight;
    QHash<QObject *, QUrl> m_targets;
    QHash<QObject *, quint64> m_tokens;
    quint64 m_nextToken = 0;
};

} // namespace lumo::ui
