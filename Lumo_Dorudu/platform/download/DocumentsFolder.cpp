#include "platform/download/DocumentsFolder.h"

#include "platform/store/PrivateFiles.h"

#include <QtCore/QDir>
#include <QtCore/QMutex>
#include <QtCore/QStandardPaths>
#include <QtCore/QUuid>

namespace lumo::download {
namespace {

QMutex folderMutex;
QString overriddenFolder;

} // namespace

QString documentsFolder()
{
    QString folder;
    {
        QMutexLocker lock(&folderMutex);
        folder = overriddenFolder;
    }
    if (folder.isEmpty())
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                     .filePath(QStringLiteral("Documents"));
    // The viewer's downloads, readable by no one else on the machine.
    if (!privatefiles::makeFolder(folder))
        return {};
    return QDir(folder).absolutePath();
}

void setDocumentsFolder(const QString &path)
{
    QMutexLocker lock(&folderMutex);
    overriddenFolder = path;
}

QUrl newDocumentsFileUrl(const QString &extension)
{
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + extension;
    return QUrl::fromLocalFile(QDir(documentsFolder()).filePath(name));
}

QString fileUrlText(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

std::optional<QString> localPathOfField(const std::optional<QString> &field)
{
    if (!field || field->isEmpty())
        return std::nullopt;
    const QUrl url(*field);
    if (!url.isValid())
        return std::nullopt;
    if (url.isLocalFile())
        return url.toLocalFile();
    // A bare path parses as an address without scheme.
    if (url.scheme().isEmpty() && !url.path().isEmpty())
        return url.path();
    return std::nullopt;
}

QString fileNameOfField(const std::optional<QString> &field)
{
    if (!field || field->isEmpty())
        return {};
    const QUrl url(*field);
    if (!url.isValid())
        return {};
    return url.fileName();
}

} // namespace lumo::download
