#pragma once

#include <QtCore/QUrl>

#include <functional>

namespace lumo::ui {

/// Opens a link from the service (an update's download page, a trailer, the contact page) outside
/// the application, in the desktop's browser or player. Only http and https addresses go (the rule
/// of net/ServiceAddress.h): the desktop would open a file: address with the viewer's own programs,
/// so anything else opens nothing and leaves a console line. Returns whether the link was handed on.
bool openServiceLink(const QUrl &url);

/// What hands an admitted link to the desktop.
using DesktopOpener = std::function<bool(const QUrl &)>;
/// Replaces the hand-off to the desktop (tests record the links instead); an empty one restores
/// QDesktopServices::openUrl. The address rule applies either way.
void setDesktopOpener(DesktopOpener opener);

} // namespace lumo::ui
