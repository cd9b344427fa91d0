#pragma once

#include "browse/grid/PosterGrid.h"
#include "core/network/NetworkError.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace lumo {

/// What the screens around a paged poster grid share: the grid itself, the first load behind the
/// load gate, the end of every load (overlay removed, then the grid reloaded or the failure shown:
/// an alert for a load the viewer asked for, else the empty state whose "Try Again!" comes back to
/// this screen) and the retry. Each screen keeps its own requests, placement and titles.
class PagedGridScreen : public ParentViewController, public IllustrationProtocol, public MovieDetailsProtocol {
    Q_OBJECT

public:
    PosterGrid *posterGrid() const { return m_grid; }

    /// The empty state's retry: the state goes, and the first load runs again behind the gate.
    void didTapTryAgain() override;

protected:
    PagedGridScreen(const QString &cellIdentifier, QObject *parent);

    /// Puts the grid in the view, `side` in from both sides and `bottom` above the bottom, its top
    /// `topGap` below the navigation bar (below the view's top without a navigation controller).
    void placeGrid(int side, int topGap, int bottom);

    /// Asks the first page (and again on a retry); called behind the load gate.
    virtual void loadFirstPage() = 0;
    /// Runs loadFirstPage() behind the load gate, while the screen exists.
    void loadFirstPageThroughGate();

    using ResultHandler = std::function<void(std::optional<NetworkError>)>;
    /// A request's completion that runs `handle` on the main queue, later, while the screen exists.
    ResultHandler onMainQueue(std::function<void(std::optional<NetworkError>)> handle);

    /// The end of a load: the loading overlay goes; without an error the grid shows `source`,
    /// else the error is shown as an alert (`asAlert`) or as this screen's empty state.
    void finishLoad(const std::optional<NetworkError> &error, bool asAlert, PosterGridSource *source,
                    bool isLastPageReached);

    /// Tells `opener` to show the title's details (event 3), leaving this screen first when
    /// `leaveFirst`, so that Back on the details goes to the screen below this one.
    void sendTitleToOpener(const WeakDelegate<ReceivedEventFromMovieDetailsProtocol> &opener, qint64 movieId,
                           bool leaveFirst);

private:
    PosterGrid *m_grid;
};

/// `text` with the first letter of each word upper case and the others lower case ("science
/// fiction" reads "Science Fiction"). Words are separated by white space.
QString capitalizedWords(const QString &text);

} // namespace lumo
