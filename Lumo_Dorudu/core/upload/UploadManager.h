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

/// Sends a social-wall post as one multipart POST to "<host>new_system/api/v1/addSocialPost"
/// with the common headers: part "s_content" (the media) then "s_body" (the text).
///
/// Reports go through the two closures, on the main thread, to whoever set them last:
/// `completion` with the fraction sent (0..1), and `completionFinishUpload` once per upload,
/// with no error on success and an error when the upload failed (transport failure, status of
/// 300 or more, no usable address) or the service refused the post (a reply whose "code" holds
/// "error", with its message), so that the composer can keep the post and say so. Only the
/// newest upload reports: one started earlier and still running reports to nobody, so that its
/// end never closes the screen of a later post.
class UploadManager {
public:
    static UploadManager &shared();

    void upload(const QByteArray &media, const QString &text, MediaTypeToUpload type, MediaMimeTypeToUpload mimeType);
    /// The same post with the media streamed from `mediaFile` as it is sent, so that a long video
    /// is never held in memory. A file that cannot be opened ends the upload as a failure, with
    /// nothing sent.
    void uploadFromFile(const QString &mediaFile, const QString &text, MediaTypeToUpload type, MediaMimeTypeToUpload mimeType);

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
    void send(QHttpPart content, QIODevice *body, const QString &text);

    /// Uploads started so far; the newest one's number.
    quint64 m_uploads = 0;
};

} // namespace lumo
