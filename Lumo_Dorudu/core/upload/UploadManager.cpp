#include "UploadManager.h"

#include "core/network/NetworkEngine.h"
#include "core/network/ResponseModel.h"
#include "core/user/ApiAddress.h"
#include "core/user/UserManager.h"
#include "platform/net/Http.h"
#include "platform/queue/MainQueue.h"

#include <QtCore/QFile>
#include <QtNetwork/QHttpMultiPart>

#include <memory>

namespace lumo {
namespace {

/// The post upload's place below the API address; its form travels in the body.
class AddSocialPostEndpoint : public Endpoint {
public:
    QString path() const override { return QStringLiteral("new_system/api/v1/addSocialPost"); }
    QString method() const override { return QStringLiteral("POST"); }
    QList<QueryItem> parameters() const override { return {}; }
};

/// The outcome of a finished upload: a failed transfer or status, a reply that does not decode
/// (an error page, no body), or one whose "code" says the service refused the post (it answers
/// 200 then), is no published post.
std::optional<ActionError> uploadOutcome(const net::HttpOutcome &outcome)
{
    if (outcome.status && *outcome.status > 299) {
        const QString message = NetworkEngine::errorMessage(outcome.body);
        return ActionError{networkErrorFromRawValue(message).value_or(NetworkError::faieldDecode), {}};
    }
    if (outcome.transportError || !outcome.status)
        return ActionError{NetworkError::unknownError, {}};
    const std::optional<ResponseModel> reply = json::decode<ResponseModel>(outcome.body);
    if (!reply)
        return ActionError{NetworkError::faieldDecode, {}};
    return refusalOf(reply->code, reply->message);
}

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
    const QString host = UserManager::shared().host();
    if (!ApiAddress::isUsable(host))
        return {};
    // The same address builder as every other request, so a stored host without its trailing
    // "/" still names the service's own host and path.
    QUrl url = NetworkEngine::fullAddress(host, AddSocialPostEndpoint());
    url.setQuery(QString());
    return url.toString(QUrl::FullyEncoded);
}

void UploadManager::finish(std::optional<ActionError> error)
{
    if (completionFinishUpload)
        completionFinishUpload(error);
}

void UploadManager::upload(const QByteArray &media, const QString &text, MediaTypeToUpload type,
                           MediaMimeTypeToUpload mimeType, std::optional<UploadReports> reports)
{
    QHttpPart content = mediaPart(type, mimeType);
    content.setBody(media);
    send(std::move(content), nullptr, text, std::move(reports));
}

void UploadManager::uploadFromFile(const QString &mediaFile, const QString &text, MediaTypeToUpload type,
                                   MediaMimeTypeToUpload mimeType, std::optional<UploadReports> reports)
{
    auto *file = new QFile(mediaFile);
    QHttpPart content = mediaPart(type, mimeType);
    content.setBodyDevice(file);
    send(std::move(content), file, text, std::move(reports));
}

void UploadManager::send(QHttpPart content, QIODevice *body, const QString &text, std::optional<UploadReports> reports)
{
    std::unique_ptr<QIODevice> ownedBody(body);
    // An upload with reports of its own tells them whatever started since. The shared closures
    // belong to whoever started the newest upload without any: an older one still running reports
    // to nobody, so that it never ends a newer one's screen.
    const quint64 upload = reports ? 0 : ++m_uploads;
    auto progress = [this, upload, reports](double fraction) {
        if (reports) {
            if (reports->progress)
                reports->progress(fraction);
        } else if (completion && upload == m_uploads) {
            completion(fraction);
        }
    };
    auto finishUpload = [this, upload, reports](std::optional<ActionError> error) {
        if (reports) {
            if (reports->finished)
                reports->finished(error);
        } else if (upload == m_uploads) {
            finish(error);
        }
    };
    const QUrl url(baseURL(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        runOnMainQueue([finishUpload] { finishUpload(ActionError{NetworkError::unknownError, {}}); });
        return;
    }
    if (body && !body->isOpen() && !body->open(QIODevice::ReadOnly)) {
        qWarning("Cannot read the post's media: %s", qPrintable(body->errorString()));
        runOnMainQueue([finishUpload] { finishUpload(ActionError{NetworkError::unknownError, {}}); });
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
        [progress](qint64 sent, qint64 total) {
            if (total > 0)
                progress(double(sent) / double(total));
        },
        [finishUpload](const net::HttpOutcome &outcome) { finishUpload(uploadOutcome(outcome)); });
}

} // namespace lumo
