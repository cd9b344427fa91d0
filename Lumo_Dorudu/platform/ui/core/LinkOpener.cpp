#include "platform/ui/core/LinkOpener.h"

#include "platform/net/ServiceAddress.h"

#include <QtGui/QDesktopServices>

namespace lumo::ui {
namespace {

DesktopOpener &installedOpener()
{
    static DesktopOpener opener;
    return opener;
}

} // namespace

bool openServiceLink(const QUrl &url)
{
    if (!net::admitAddress(url, net::AddressOrigin::Service, "opening a link"))
        return false;
    if (const DesktopOpener &opener = installedOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

void setDesktopOpener(DesktopOpener opener)
{
    installedOpener() = std::move(opener);
}

} // namespace lumo::ui
