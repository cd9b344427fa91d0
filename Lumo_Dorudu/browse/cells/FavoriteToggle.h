#pragma once

#include <QtCore/QObject>

#include <functional>

namespace lumo {

/// The favourite star's request: "delFavorite" for a favourite title, else "addFavorite", with the
/// title id as "movie_id". Only a reply whose "code" is exactly "done" counts as accepted; failures
/// are printed to the console and otherwise dropped, as the star offers no error display.
class FavoriteToggle {
public:
    /// What the star does without a login token: no request, the login prompt instead.
    static bool needsLogin();

    /// Sends the toggle for a title currently marked `isFavorite`; `accepted` runs on the main
    /// queue with the title's new flag, only when the server accepted it and `context` still exists.
    /// `answered` runs after it, whatever the outcome (accepted, refused or failed), even when
    /// `context` is gone (so it must not reach into it): the title may be sent again from then on.
    static void send(qint64 movieId, bool isFavorite, const QObject *context, std::function<void(bool newFlag)> accepted,
                     std::function<void()> answered = {});
};

} // namespace lumo
