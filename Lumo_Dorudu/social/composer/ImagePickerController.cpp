/*
 * Turns the viewer's pick of a file into a photo or a video for the delegate. present opens either
 * the chooser set by setFileChooser or a file dialog, and both hand the path to choose through a
 * guard that drops it once this controller is gone. choose sorts the file by its content: a video
 * is checked for readability and size and handed on with a null still, then makeStill loads it
 * paused to fetch its first frame. Anything else is read as an image, flattened onto white,
 * written as JPEG into a temporary directory and size-checked. m_choice ties each late still to
 * the choice that started it.
 */
#include "social/composer/ImagePickerController.h"

#include "platform/l10n/Localization.h"
#include "platform/media/MediaPlayer.h"
#include "platform/queue/MainQueue.h"
#include "social/composer/ComposerStyle.h"

#include <QtCore/QMimeDatabase>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>

namespace lumo {
namespace {

// One chooser shared by every controller, since setFileChooser is static; while it is empty,
// present falls back to the file dialog.
ImagePickerController::FileChooser &fileChooser()
{
    static ImagePickerController::FileChooser chooser;
    return chooser;
}

void showFileDialog(QWidget *parent, const QString &filters, std::function<void(const QString &)> chosen)
{
    auto *dialog = new QFileDialog(parent, Localization::shared().text("Choose a photo or a video"), QString(), filters);
    dialog->setObjectName(QStringLiteral("mediaFileDialog"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The dialog deletes itself once closed, so nothing here has to keep or free it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is also the connection's context, so the connection ends with it; a cancelled
    // dialog emits no fileSelected, so chosen is never called.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [chosen](const QString &path) { chosen(path); });
    dialog->open();
}

/// JPEG holds no transparency: a clear pixel becomes white rather than black.
QImage opaque(const QImage &image)
{
    // An image without alpha passes through unchanged; otherwise it is drawn over a white RGB32
    // canvas of the same size.
    if (!image.hasAlphaChannel())
        return image;
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

} // namespace

ImagePickerController::ImagePickerController(QObject *parent) : QObject(parent) {}

ImagePickerController::~ImagePickerController() = default;

QString ImagePickerController::filters()
{
    const QString photos = QStringLiteral("*.jpg *.jpeg *.png *.webp *.bmp *.gif *.heic *.heif");
    const QString videos = QStringLiteral("*.mp4 *.m4v *.mov *.mkv *.webm *.avi *.3gp");
    const Localization &l10n = Localization::shared();
    return QStringLiteral("%1 (%2 %3);;%4 (%2);;%5 (%3)")
        .arg(l10n.text("Photos and videos"), photos, videos, l10n.text("Photos"), l10n.text("Videos"));
}

void ImagePickerController::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void ImagePickerController::present(QWidget *parent)
{
    // The chooser may answer after this controller is destroyed; the QPointer turns such a late
    // answer into nothing.
    QPointer<ImagePickerController> self(this);
    auto chosen = [self](const QString &path) {
        if (self)
            self->choose(path);
    };
    if (fileChooser())
        fileChooser()(parent, filters(), chosen);
    else
        showFileDialog(parent, filters(), chosen);
}

void ImagePickerController::choose(const QString &path)
{
    // A cancel (an empty path) or a missing delegate returns before m_choice moves, so a still
    // still pending for an earlier video is not turned away.
    if (path.isEmpty() || !mediaPickerSelectedDelegate)
        return;
    // Counted before any outcome, so even a failed or refused pick stops the still of an earlier
    // video from arriving.
    ++m_choice;
    const QFileInfo info(path);
    // The content decides: a text file named ".mp4" is no video.
    const QString type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent).name();
    if (type.startsWith(QLatin1String("video/"))) {
        if (!info.isReadable()) {
            mediaPickerSelectedDelegate->didFailToSelect(path);
        } else if (info.size() > kMaxPostMediaBytes) {
            mediaPickerSelectedDelegate->didRefuseLargeFile(path);
        } else {
            // The first call carries a null still so the preview can show at once; makeStill may
            // follow with a second call for the same file.
            mediaPickerSelectedDelegate->didSelectVideo(path, QImage());
            makeStill(path);
        }
        return;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A file the reader cannot decode gives a null image, which skips the JPEG step and ends in
    // didFailToSelect.
    const QImage sent = image.isNull() ? QImage() : opaque(image);
    const std::optional<QString> jpeg = sent.isNull() ? std::nullopt : writeJpeg(sent);
    if (!jpeg) {
        mediaPickerSelectedDelegate->didFailToSelect(path);
        return;
    }
    // The limit applies to the JPEG that will be sent, not to the picked file, so a large PNG that
    // compresses below kMaxPostMediaBytes is taken.
    if (QFileInfo(*jpeg).size() > kMaxPostMediaBytes) {
        mediaPickerSelectedDelegate->didRefuseLargeFile(path);
        return;
    }
    mediaPickerSelectedDelegate->didSelectImage(sent, *jpeg);
}

void ImagePickerController::makeStill(const QString &videoFile)
{
    // Parented to this controller, so it goes with it at the latest; the first frame, a failure
    // and the timeout below each delete it sooner.
    MediaPlayer *player = MediaPlayer::create(this).release();
    player->setParent(this);
    player->setMuted(true);
    QPointer<MediaPlayer> guard(player);
    // The choice count at this moment; the frame is handed on only if no other choice came before
    // it arrived.
    const int choice = m_choice;
    connect(player, &MediaPlayer::firstFrame, this, [this, guard, videoFile, choice] {
        if (!guard)
            return;
        const QImage still = guard->currentFrame();
        guard->stop();
        // deleteLater rather than delete, because the player is still emitting the signal being
        // handled here.
        guard->deleteLater();
        // A null frame is dropped, and the delegate keeps the null still from the first call.
        if (choice == m_choice && mediaPickerSelectedDelegate && !still.isNull())
            mediaPickerSelectedDelegate->didSelectVideo(videoFile, still);
    });
    connect(player, &MediaPlayer::failed, player, [player](const QString &message) {
        qWarning("No still of the chosen video: %s", qPrintable(message));
        player->deleteLater();
    });
    // A file the player cannot start keeps the plain preview.
    runOnMainQueueAfter(kStillTimeout, [guard] {
        if (guard)
            guard->deleteLater();
    }, player);
    MediaLoadOptions options;
    // Loaded paused: only the first frame is needed, not playback.
    options.paused = true;
    options.options.insert(QStringLiteral("aid"), QStringLiteral("no"));
    // The viewer's own pick from the file dialog, not an address from the service.
    options.origin = net::AddressOrigin::ViewerChosenFile;
    player->load(QUrl::fromLocalFile(videoFile), options);
}

std::optional<QString> ImagePickerController::writeJpeg(const QImage &image)
{
    // Made on the first photo and kept for the controller's life, so every JPEG written here stays
    // until the controller is destroyed.
    if (!m_photos)
        m_photos = std::make_unique<QTemporaryDir>();
    // A directory that could not be created fails the choice through an empty result.
    if (!m_photos->isValid())
        return std::nullopt;
    // Each choice gets a file of its own: an upload still reading an earlier one keeps it whole.
    const QString file = m_photos->filePath(QStringLiteral("photo-%1.jpeg").arg(++m_written));
    QImageWriter writer(file, "jpeg");
    writer.setQuality(composer_style::kJpegQuality);
    // A failed write returns nothing, and choose reports the pick through didFailToSelect.
    if (!writer.write(image))
        return std::nullopt;
    return file;
}

} // namespace lumo
