#include "platform/download/DocumentsFolder.h"

#include "platform/store/PrivateFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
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

namespace {

// Files are stored either as file addresses ("file:///…", percent-encoded) or as bare absolute
// paths. A path may hold any character an address gives a meaning to ('#', '?', '%'), so only a
// text that starts with a scheme is read as an address.
bool hasScheme(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(text).hasMatch();
}

} // namespace

std::optional<QString> localPathOfField(const std::optional<QString> &field)
{
    if (!field || field->isEmpty())
        return std::nullopt;
    if (!hasScheme(*field))
        return *field;
    const QUrl url(*field);
    if (!url.isValid() || !url.isLocalFile())
        return std::nullopt;
    const QString path = url.toLocalFile();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QString fileNameOfField(const std::optional<QString> &field)
{
    const std::optional<QString> path = localPathOfField(field);
    if (!path)
        return {};
    return QFileInfo(*path).fileName();
}

} // namespace lumo::download
