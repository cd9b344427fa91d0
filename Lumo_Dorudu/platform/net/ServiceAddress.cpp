#include "platform/net/ServiceAddress.h"

#include "platform/download/DocumentsFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace lumo::net {
namespace {

// Enough of an address to recognise it; a data: address may be megabytes long.
constexpr qsizetype kShownAddressLength = 160;

QString shown(const QUrl &url)
{
    // The query and the user part may carry tokens: the console never gets them.
    QString text = url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    if (text.isEmpty())
        text = QStringLiteral("(empty)");
    if (text.size() > kShownAddressLength)
        text = text.left(kShownAddressLength) + QStringLiteral("…");
    return text;
}

// The path a file really lies at: links resolved for a file that is there, the plain absolute
// path for one that is not (yet).
QString resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool isInsideDocuments(const QString &path)
{
    const QString folder = download::documentsFolder();
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QString root = resolvedPath(folder) + QLatin1Char('/');
    return resolvedPath(path).startsWith(root);
}

bool isPlainLocalFile(const QUrl &url)
{
    return url.isValid() && url.isLocalFile() && url.host().isEmpty() && !url.toLocalFile().isEmpty();
}

} // namespace

bool isWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

std::optional<QString> addressRefusal(const QUrl &url, AddressOrigin origin)
{
    switch (origin) {
    case AddressOrigin::Service:
        if (isWebAddress(url))
            return std::nullopt;
        return QStringLiteral("Refused the address \"%1\": only http and https addresses are used").arg(shown(url));
    case AddressOrigin::OwnFile:
        if (isPlainLocalFile(url) && isInsideDocuments(url.toLocalFile()))
            return std::nullopt;
        return QStringLiteral("Refused the address \"%1\": only files of the documents folder are used").arg(shown(url));
    case AddressOrigin::ViewerChosenFile:
        if (isPlainLocalFile(url))
            return std::nullopt;
        return QStringLiteral("Refused the address \"%1\": not a local file").arg(shown(url));
    }
    return QStringLiteral("Refused the address \"%1\"").arg(shown(url));
}

bool admitAddress(const QUrl &url, AddressOrigin origin, const char *purpose)
{
    const std::optional<QString> refusal = addressRefusal(url, origin);
    if (!refusal)
        return true;
    qWarning("%s (%s)", qPrintable(*refusal), purpose);
    return false;
}

} // namespace lumo::net
