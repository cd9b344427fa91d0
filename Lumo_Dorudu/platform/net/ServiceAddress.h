#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

namespace lumo::net {

/// Where an address came from, which decides what it may name.
enum class AddressOrigin {
    /// Sent by the service, a push or another viewer (streams, qualities, subtitles, trailers,
    /// channels, wall media, pictures, cast loads, update links, redirect targets): http or https
    /// with a host, nothing else. The shipped service is plain http, so anyone on the way may have
    /// written it; libmpv's own schemes (fdclose:, fd:, edl:, av:...), file:, data:, qrc: and the
    /// like would reach the viewer's own files and descriptors.
    Service,
    /// A file this application stored itself (a download, its poster or subtitle): a local file
    /// inside the documents folder, nowhere else.
    OwnFile,
    /// A file the viewer chose in a file dialog just now (a video for a post): any local file.
    ViewerChosenFile,
};

/// The one rule for addresses that are fetched, played, opened or handed on. Every entry point
/// asks it by itself (the request layer for redirects, the picture loader, the media player, the
/// desktop opener, the cast load), so a new screen that hands an address to any of them is held
/// to it without knowing. Returns nothing when `url` may be used as `origin` allows, else why not
/// (a console line naming the address, shortened and without its query).
std::optional<QString> addressRefusal(const QUrl &url, AddressOrigin origin = AddressOrigin::Service);

/// addressRefusal() as a yes or no; a refusal is printed on the console (qWarning) with `purpose`
/// ("playing", "a picture", ...), so whoever debugs a blank picture or a refused video sees why.
bool admitAddress(const QUrl &url, AddressOrigin origin, const char *purpose);

/// Whether `url` is http or https with a host: the only kind the service may send.
bool isWebAddress(const QUrl &url);

/// The most bytes read of one subtitle (SubRip or WebVTT), downloaded or stored: a long film's
/// subtitles are a few hundred kilobytes.
inline constexpr qint64 kMaximumSubtitleBytes = 4LL * 1024 * 1024;
/// The most bytes read of one picture (a poster, an avatar, a wall photo).
inline constexpr qint64 kMaximumPictureBytes = 16LL * 1024 * 1024;
/// The most bytes of one API reply or other whole-body read of the request layer, unless the
/// request sets its own (setMaximumBodyBytes in Http.h).
inline constexpr qint64 kMaximumReplyBytes = 32LL * 1024 * 1024;

} // namespace lumo::net
