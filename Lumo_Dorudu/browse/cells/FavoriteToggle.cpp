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
                          std::function<void(bool newFlag)> accepted)
{
    const LumoDoruduEndpoint endpoint = isFavorite
        ? LumoDoruduEndpoint(LumoDoruduEndpoint::removeMovieFromFavorite{movieId})
        : LumoDoruduEndpoint(LumoDoruduEndpoint::addMovieToFavorite{movieId});
    QPointer<const QObject> guard(context);
    NetworkEngine::request<ResponseModel>(endpoint, [guard, isFavorite, accepted](Result<ResponseModel> result) {
        if (!guard)
            return;
        if (!result) {
            console::print(rawValue(result.error()));
            return;
        }
        if (result.value().code != QStringLiteral("done"))
            return;
        runOnMainQueue([guard, isFavorite, accepted] {
            if (guard && accepted)
                accepted(!isFavorite);
        });
    });
}

} // namespace lumo
