#include "browse/grid/PagedGridScreen.h"

#include "platform/queue/MainQueue.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/LottieManager.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace lumo {

PagedGridScreen::PagedGridScreen(const QString &cellIdentifier, QObject *parent)
    : ParentViewController(parent), m_grid(new PosterGrid(cellIdentifier, this))
{
    m_grid->dataSource().delegate = WeakMovieDetails(static_cast<MovieDetailsProtocol *>(this), this);
}

void PagedGridScreen::placeGrid(int side, int topGap, int bottom)
{
    const int top = (navigationController() ? ui::NavigationBar::kHeight : 0) + topGap;
    m_grid->place(view(), [side, top, bottom](const QWidget *host) {
        return QRect(side, top, qMax(0, host->width() - 2 * side), qMax(0, host->height() - top - bottom));
    });
}

void PagedGridScreen::loadFirstPageThroughGate()
{
    // Offline, the gate shows its own empty state, whose retry must come here.
    IllustrationManager::shared().setDelegate(this);
    QPointer<PagedGridScreen> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->loadFirstPage();
    });
}

PagedGridScreen::ResultHandler PagedGridScreen::onMainQueue(std::function<void(std::optional<NetworkError>)> handle)
{
    QPointer<PagedGridScreen> self(this);
    return [self, handle = std::move(handle)](std::optional<NetworkError> error) {
        if (!self)
            return;
        runOnMainQueue([self, handle, error] {
            if (self)
                handle(error);
        });
    };
}

void PagedGridScreen::finishLoad(const std::optional<NetworkError> &error, bool asAlert, PosterGridSource *source,
                                 bool isLastPageReached)
{
    LottieManager::shared().hide();
    if (!error) {
        m_grid->showPage(source, isLastPageReached);
        return;
    }
    m_grid->endLoading();
    // The retry of this state must reach this screen, not whichever registered last.
    if (!asAlert)
        IllustrationManager::shared().setDelegate(this);
    showError(*error, asAlert);
}

void PagedGridScreen::sendTitleToOpener(const WeakDelegate<ReceivedEventFromMovieDetailsProtocol> &opener,
                                        qint64 movieId, bool leaveFirst)
{
    // Copied: leaving may release this screen and the delegate it holds.
    const WeakDelegate<ReceivedEventFromMovieDetailsProtocol> target = opener;
    if (leaveFirst) {
        if (ui::NavigationController *nav = navigationController())
            nav->popViewController(true);
    }
    if (target)
        target->didReceiveEvent(movieId, std::nullopt, MovieDetailsEventType::movieDetails);
}

void PagedGridScreen::didTapTryAgain()
{
    IllustrationManager::shared().hide(view());
    loadFirstPageThroughGate();
}

QString capitalizedWords(const QString &text)
{
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar &c : out) {
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        if (wordStart)
            c = c.toUpper();
        wordStart = false;
    }
    return out;
}

} // namespace lumo
