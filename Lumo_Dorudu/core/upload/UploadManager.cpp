#include "UploadManager.h"

#include "core/network/NetworkEngine.h"
#include "core/user/UserManager.h"
#include "platform/net/Http.h"
#include "platform/queue/MainQueue.h"

#include <QtNetwork/QHttpMultiPart>

namespace lumo {
namespace {

QHttpPart formPart(const QByteArray &disposition, const QByteArray &body)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", disposition);
    part.setBody(body);
    return part;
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
    const QUrl url(baseURL(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        runOnMainQueue([this] { finish(NetworkError::unknownError); });
        return;
    }
    QNetworkRequest request(url);
    NetworkEngine::addHeaders(request);

    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const QByteArray fileName = type == MediaTypeToUpload::image ? "file.jpeg" : "file.mp4";
    QHttpPart content = formPart("form-data; name=\"s_content\"; filename=\"" + fileName + "\"", media);
    content.setRawHeader("Content-Type", mimeType == MediaMimeTypeToUpload::image ? "image/jpeg" : "video/mp4");
    form->append(content);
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
