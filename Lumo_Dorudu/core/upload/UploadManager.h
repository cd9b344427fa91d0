#pragma once

#include "core/network/ActionReply.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtNetwork/QHttpPart>

#include <functional>
#include <optional>

class QIODevice;

namespace lumo {

/// File name of the media part: "file.jpeg" or "file.mp4".
enum class MediaTypeToUpload { image, video };
/// MIME type of the media part: "image/jpeg" or "video/mp4".
enum class MediaMimeTypeToUpload { image, video };

/// What one upload tells whoever started it: `progress` with the fraction sent (0..1), then
/// `finished` once, on the main thread, with no error when the post was published and an error
/// when the upload failed (transport failure, status of 300 or more, no usable address), the
/// reply does not decode, or the service refused the post (a reply whose "code" holds "error",
/// with its message).
struct UploadReports {
    std::function<void(double fraction)> progress;
    std::function<void(std::optional<ActionError> error)> finished;
};

/// Sends a social-wall post as one multipart POST to "<host>new_system/api/v1/addSocialPost"
/// with the common headers: part "s_content" (the media) then "s_body" (the text).
///
/// An upload given its own reports tells them, and nobody else, however many uploads started
/// since: each composer learns the outcome of the post it sent. An upload started without them
/// reports through the two shared closures, `completion` and `completionFinishUpload`, to whoever
/// set them last, and only while it is the newest such upload, so that its end never closes the
/// screen of a later post.
class UploadManager {
public:
    static UploadManager &shared();

    void upload(const QByteArray &media, const QString &text, MediaTypeToUpload type, MediaMimeTypeToUpload mimeType,
                std::optional<UploadReports> reports = std::nullopt);
    /// The same post with the media streamed from `mediaFile` as it is sent, so that a long video
    /// is never held in memory. A file that cannot be opened ends the upload as a failure, with
    /// nothing sent.
    void uploadFromFile(const QString &mediaFile, const QString &text, MediaTypeToUpload type,
                        MediaMimeTypeToUpload mimeType, std::optional<UploadReports> reports = std::nullopt);

    /// "<host>/new_system/api/v1/addSocialPost", built from the stored address at each upload as
    /// every other request's address is ("/" added only when the host lacks one); empty when no
    /// usable address is stored.
    QString baseURL() const;

    std::function<void(double fraction)> completion;
    std::function<void(std::optional<ActionError> error)> completionFinishUpload;

private:
    UploadManager() = default;
    void finish(std::optional<ActionError> error);
    /// Sends the form of `content` (the media part, its body set) and `text`; `body` is the
    /// device `content` reads from, if any, and goes with the form.
    void send(QHttpPart content, QIODevice *body, const QString &text, std::optional<UploadReports> reports);

    /// Uploads started without reports of their own so far; the newest one's number.
    quint64 m_uploads = 0;
};

} // namespace lumo
