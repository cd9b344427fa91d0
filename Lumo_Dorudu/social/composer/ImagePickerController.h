#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtGlobal>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace lumo {

/// Told what the viewer chose in the picker.
class MediaPickerSelectedDelegate {
public:
    virtual ~MediaPickerSelectedDelegate() = default;
    /// A photo: its preview and the JPEG file that will be sent.
    virtual void didSelectImage(const QImage &image, const QString &imageFile) = 0;
    /// A video: its file (sent as it is) and a still of it. The still comes in a second call for
    /// the same file once the video's first frame is drawn; until then, or when there is none, it is null.
    virtual void didSelectVideo(const QString &videoFile, const QImage &thumbnail) = 0;
    /// A file that is neither a readable photo nor a video.
    virtual void didFailToSelect(const QString &file) = 0;
    /// A photo or video larger than kMaxPostMediaBytes.
    virtual void didRefuseLargeFile(const QString &file) { didFailToSelect(file); }
};

/// The largest media a post may carry, in bytes: the service takes a request of up to 64 MiB,
/// which must also hold the text and the form around the media.
inline constexpr qint64 kMaxPostMediaBytes = qint64(60) * 1024 * 1024;

/// Chooses one photo or one video from the files. What a file is comes from its content, never
/// its name alone. A photo is read (turned upright as its metadata says) and written again as
/// JPEG, which also drops its metadata; a video is taken as it is stored and streamed from its
/// own file by the upload. A file larger than kMaxPostMediaBytes is refused before anything is sent.
class ImagePickerController : public QObject {
    Q_OBJECT

public:
    /// Shows the chooser over `parent` with `filters` and hands the chosen path (empty when the
    /// viewer cancelled) to `chosen`.
    using FileChooser = std::function<void(QWidget *parent, const QString &filters,
                                           std::function<void(const QString &path)> chosen)>;

    explicit ImagePickerController(QObject *parent = nullptr);
    ~ImagePickerController() override;

    MediaPickerSelectedDelegate *mediaPickerSelectedDelegate = nullptr;

    /// Opens the chooser; the choice reaches the delegate.
    void present(QWidget *parent);
    /// Takes `path` as the viewer's choice; an empty path changes nothing.
    void choose(const QString &path);

    /// The file name filters the chooser offers: photos and videos, photos, videos.
    static QString filters();
    /// Replaces the file dialog (tests hand it a file); an empty chooser puts the dialog back.
    static void setFileChooser(FileChooser chooser);

    /// Longest wait for a video's first frame, in seconds.
    static constexpr double kStillTimeout = 10;

private:
    std::optional<QString> writeJpeg(const QImage &image);
    /// Draws the first frame of `videoFile` and hands it on, unless another choice came meanwhile.
    void makeStill(const QString &videoFile);

    std::unique_ptr<QTemporaryDir> m_photos;
    int m_written = 0;
    /// Counts the choices, so that a late still never replaces a later choice.
    int m_choice = 0;
};

} // namespace lumo
