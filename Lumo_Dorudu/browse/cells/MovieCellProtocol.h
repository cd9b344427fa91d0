#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

namespace lumo {

/// What a poster cell reads from its view model, whatever record sits behind it.
class MovieCellProtocol {
public:
    virtual ~MovieCellProtocol() = default;
    /// The title is one of the viewer's favourites ("isFav" present and not 0).
    virtual bool isFavorite() const = 0;
    /// The poster's address; nothing when the record has no poster text or it is no address.
    virtual std::optional<QUrl> posterURL() const = 0;
    /// The category ribbon is hidden (no category, or "has_label" 0).
    virtual bool isLabelHidden() const = 0;
    /// The ribbon's text; empty when there is none.
    virtual QString labelText() const = 0;
    /// The title id; 0 when the record has none.
    virtual qint64 movieId() const = 0;
};

/// What a screen hosting poster cells does when a cell reports. Cells hold it weakly.
class MovieDetailsProtocol {
public:
    virtual ~MovieDetailsProtocol() = default;
    /// Open the title details screen of this title.
    virtual void showMovieDetails(qint64 movieId) = 0;
    /// The server accepted a favourite change of this title; `isFavorite` is the new flag.
    virtual void updateFavorite(qint64 movieId, bool isFavorite) = 0;
};

/// The address a poster text stands for: nothing for empty text or text that is no absolute address.
std::optional<QUrl> posterAddress(const QString &text);

} // namespace lumo

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace lumo {

/// A non-owning link to a MovieDetailsProtocol host that empties itself when the host's QObject
/// side is destroyed, so a late tap or reply never reaches a screen that is gone.
class WeakMovieDetails {
public:
    WeakMovieDetails() = default;
    template <class Host>
    WeakMovieDetails(Host *host) // NOLINT: implicit on purpose, hosts are assigned directly
        : m_object(static_cast<QObject *>(host)), m_delegate(static_cast<MovieDetailsProtocol *>(host))
    {
    }
    WeakMovieDetails(MovieDetailsProtocol *delegate, QObject *object) : m_object(object), m_delegate(delegate) {}

    MovieDetailsProtocol *get() const { return m_object ? m_delegate : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    QPointer<QObject> m_object;
    MovieDetailsProtocol *m_delegate = nullptr;
};

} // namespace lumo
