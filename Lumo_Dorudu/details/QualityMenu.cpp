#include "details/QualityMenu.h"

#include "catalogue/Movie.h"
#include "core/network/NetworkEngine.h"
#include "details/seasons/SeasonViewModel.h"
#include "downloads/actions/DownloadActions.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/ActionMenu.h"
#include "platform/ui/components/ProgressOverlay.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/helpers/SendGuard.h"
#include "shell/theme/AppColor.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

namespace lumo {

namespace {

/// The media-information reply as the download menu reads it: its files, or the service's
/// refusal in its own words.
struct QualitiesReply {
    std::optional<QString> code;
    std::optional<QString> message;
    std::optional<std::vector<MediaQuality>> data;

    static QualitiesReply decode(json::Reader &r)
    {
        QualitiesReply out;
        r.read(out.code, "code");
        r.read(out.message, "message");
        r.read(out.data, "data");
        return out;
    }
};

DownloadQuality downloadQualityOf(const MediaQuality &quality)
{
    return {quality.url.value_or(QString()), quality.srt.value_or(QString()), quality.webvtt.value_or(QString())};
}

/// The poster's address as the download keeps it; empty when missing or not an address.
QString posterAddress(const Movie &movie)
{
    const QUrl url(movie.poster.value_or(QString()), QUrl::StrictMode);
    return url.isValid() ? url.toString() : QString();
}

void showOutcome(ParentViewController *screen, const DownloadBanner &banner)
{
    showBanner(banner.title, banner.subtitle,
               banner.started ? ui::NotificationBanner::Style::Success : ui::NotificationBanner::Style::Warning, screen);
}

} // namespace

void fetchMediaQualities(qint64 id, std::optional<qint64> seasonId, std::optional<QString> key,
                         std::function<void(QualitiesLoad)> completion)
{
    NetworkEngine::request<QualitiesReply>(LumoDoruduEndpoint::fetchMovieQualites{id, seasonId, std::move(key)},
                                           [completion = std::move(completion)](Result<QualitiesReply> reply) {
                                               QualitiesLoad load;
                                               load.error = actionError(reply);
                                               if (!load.error)
                                                   load.qualities = reply.value().data.value_or(std::vector<MediaQuality>{});
                                               completion(std::move(load));
                                           });
}

void offerQualities(ParentViewController *page, SendGuard &guard, QWidget *anchor, const QualitiesRequest &request,
                    std::function<void(const MediaQuality &)> chosen)
{
    if (!page || !anchor || guard.isSending())
        return;
    guard.setApply(controlSending(anchor));
    guard.begin();
    page->showLoadingHUD(Localization::shared().text("Please wait while fetch data"));
    QPointer<ParentViewController> self(page);
    QPointer<QWidget> from(anchor);
    SendGuard *sending = &guard;
    const QString key = request.key.value_or(QString());
    fetchMediaQualities(request.id, request.seasonId, request.key, [self, from, sending, key, chosen](QualitiesLoad load) {
        runOnMainQueue([self, from, sending, key, chosen, load = std::move(load)] {
            // The guard is the page's own: gone with it.
            if (!self)
                return;
            sending->end();
            if (load.error) {
                self->showErrorHUD(load.error->text());
                return;
            }
            if (self->hud)
                self->hud->dismiss(false);
            if (from)
                presentQualityMenu(load.qualities, from, key, chosen);
        });
    });
}

std::optional<MediaQuality> qualityNamed(const std::vector<MediaQuality> &qualities, const QString &type,
                                         const QString &key)
{
    for (const MediaQuality &quality : qualities)
        if (quality.type.value_or(QString()) == type && quality.url.value_or(QString()).contains(key))
            return quality;
    return std::nullopt;
}

void presentQualityMenu(const std::vector<MediaQuality> &qualities, QWidget *anchor, const QString &key,
                        std::function<void(const MediaQuality &)> chosen)
{
    if (!anchor)
        return;
    QList<ui::MenuAction> actions;
    for (const MediaQuality &quality : qualities) {
        const QString type = quality.type.value_or(QString());
        // Entries of the same name are one choice to the viewer: the first file of that name is taken.
        actions << ui::MenuAction{type, QIcon(), appColor(AppColor::orange), [chosen, qualities, type, key] {
                                      if (const auto quality = qualityNamed(qualities, type, key))
                                          chosen(*quality);
                                  }};
    }
    // The menu keeps its own object name: its style sheet is keyed to it.
    auto *menu = new ui::ActionMenu(actions, anchor->window());
    menu->present(anchor, true);
}

void downloadFilmFromPage(ParentViewController *screen, const Movie &movie, const MediaQuality &quality)
{
    if (!screen)
        return;
    showOutcome(screen, downloadFilm({movie.idOrZero(), movie.name(), posterAddress(movie), downloadQualityOf(quality)}));
}

void downloadEpisodeFromPage(ParentViewController *screen, const SeasonViewModel &season, const QString &episodeName,
                             const MediaQuality &quality)
{
    if (!screen)
        return;
    const Movie movie = season.movie.value_or(Movie{});
    showOutcome(screen, downloadEpisode({movie.idOrZero(), season.seriesTitle(), posterAddress(movie),
                                         season.season.id.value_or(0), season.seasonTitle(), episodeName,
                                         downloadQualityOf(quality)}));
}

} // namespace lumo
