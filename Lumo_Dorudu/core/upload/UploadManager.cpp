#include "UploadManager.h"

#include "core/network/NetworkEngine.h"
#include "core/user/UserManager.h"
#include "platform/net/Http.h"
#include "platform/queue/MainQueue.h"

#include <QtCore/QFile>
#include <QtNetwork/QHttpMultiPart>

#include <memory>

namespace lumo {
namespace {

QHttpPart formPart(const QByteArray &disposition, const QByteArray &body)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", disposition);
    part.setBody(body);
    return part;
}

QHttpPart mediaPart(MediaTypeToUpload type, MediaMimeTypeToUpload mimeType)
{
    const QByteArray fileName = type == MediaTypeToUpload::image ? "file.jpeg" : "file.mp4";
    QHttpPart content = formPart("form-data; name=\"s_content\"; filename=\"" + fileName + "\"", {});
    content.setRawHeader("Content-Type", mimeType == MediaMimeTypeToUpload::image ? "image/jpeg" : "video/mp4");
    return content;
}

} // namespace

UploadManager &UploadManager::shared()
{
    static UploadManager manager;
    return manager;
}

QString UploadManager::baseURL() const
{
    return UserManager::shared().host() + QStringLiteral("new_system/api/v1/addSocialPost");
}

void UploadManager::finish(std::optional<NetworkError> error)
{
    if (completionFinishUpload)
        completionFinishUpload(error);
}

void UploadManager::upload(const QByteArray &media, const QString &text, MediaTypeToUpload type,
                           MediaMimeTypeToUpload mimeType)
{
    QHttpPart content = mediaPart(type, mimeType);
    content.setBody(media);
    send(std::move(content), nullptr, text);
}

void UploadManager::uploadFromFile(const QString &mediaFile, const QString &text, MediaTypeToUpload type,
                           MediaMimeTypeToUpload mimeType)
{
    auto *file = new QFile(mediaFile);
    QHttpPart content = mediaPart(type, mimeType);
    content.setBodyDevice(file);
    send(std::move(content), file, text);
}

void UploadManager::send(QHttpPart content, QIODevice *body, const QString &text)
{
    std::unique_ptr<QIODevice> ownedBody(body);
    const QUrl url(baseURL(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        runOnMainQueue([this] { finish(NetworkError::unknownError); });
        return;
    }
    if (body && !body->isOpen() && !body->open(QIODevice::ReadOnly)) {
        qWarning("Cannot read the post's media: %s", qPrintable(body->errorString()));
        runOnMainQueue([this] { finish(NetworkError::unknownError); });
        return;
    }
    QNetworkRequest request(url);
    NetworkEngine::addHeaders(request);

    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(content);
    if (body)
        ownedBody.release()->setParent(form);
    form->append(formPart("form-data; name=\"s_body\"", text.toUtf8()));
    // Replaces the common JSON type: the server needs the form's own type with its boundary.
    request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=" + form->boundary());

    net::postMultipart(
        request, form,
        [this](qint64 sent, qint64 total) {
            if (completion && total > 0)
                completion(double(sent) / double(total));
        },
        [this](const net::HttpOutcome &outcome) {
            if (outcome.status && *outcome.status > 299) {
                const QString message = NetworkEngine::errorMessage(outcome.body);
                finish(networkErrorFromRawValue(message).value_or(NetworkError::faieldDecode));
            } else if (outcome.transportError || !outcome.status) {
                finish(NetworkError::unknownError);
            } else {
                finish(std::nullopt);
            }
        });
}

} // namespace lumo
