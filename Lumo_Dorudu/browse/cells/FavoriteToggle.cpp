#include "browse/cells/FavoriteToggle.h"

#include "core/network/ConsoleLog.h"
#include "core/network/NetworkEngine.h"
#include "core/network/ResponseModel.h"
#include "core/user/UserManager.h"

#include <QtCore/QPointer>

namespace lumo {

bool FavoriteToggle::needsLogin()
{
    return UserManager::shared().auth().isEmpty();
}

void FavoriteToggle::send(qint64 movieId, bool isFavorite, const QObject *context,
                          std::function<void(bool newFlag)> accepted, std::function<void()> answered)
{
    const LumoDoruduEndpoint endpoint = isFavorite
        ? LumoDoruduEndpoint(LumoDoruduEndpoint::removeMovieFromFavorite{movieId})
        : LumoDoruduEndpoint(LumoDoruduEndpoint::addMovieToFavorite{movieId});
    QPointer<const QObject> guard(context);
    NetworkEngine::request<ResponseModel>(endpoint, [guard, isFavorite, accepted, answered](Result<ResponseModel> result) {
        bool done = false;
        if (!result)
            console::print(rawValue(result.error()));
        else
            done = result.value().code == QStringLiteral("done");
        runOnMainQueue([guard, isFavorite, done, accepted, answered] {
            if (guard && done && accepted)
                accepted(!isFavorite);
            // The title's mark is released even when its sender is gone meanwhile.
            if (answered)
                answered();
        });
    });
}

} // namespace lumo
