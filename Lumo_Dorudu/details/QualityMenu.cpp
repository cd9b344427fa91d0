#include "details/QualityMenu.h"

#include "core/network/NetworkEngine.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/components/ActionMenu.h"
#include "shell/base/ParentViewController.h"
#include "shell/theme/AppColor.h"

namespace lumo {

namespace {
struct MediaQualitiesReply {
    std::vector<MediaQuality> data;
    static MediaQualitiesReply decode(json::Reader &r) { return {r.list<MediaQuality>("data")}; }
};
} // namespace

MediaQuality MediaQuality::decode(json::Reader &r)
{
    MediaQuality out;
    r.read(out.url, "url");
    r.read(out.type, "type");
    return out;
}

void fetchMediaQualities(qint64 id, std::optional<qint64> seasonId, std::optional<QString> key,
                         std::function<void(std::optional<std::vector<MediaQuality>>)> completion)
{
    NetworkEngine::request<MediaQualitiesReply>(LumoDoruduEndpoint::fetchMovieQualites{id, seasonId, std::move(key)},
                                                [completion = std::move(completion)](Result<MediaQualitiesReply> reply) {
                                                    if (!reply) {
                                                        completion(std::nullopt);
                                                        return;
                                                    }
                                                    completion(std::move(reply).value().data);
                                                });
}

void presentQualityMenu(const std::vector<MediaQuality> &qualities, QWidget *anchor,
                        std::function<void(const MediaQuality &)> chosen)
{
    if (!anchor)
        return;
    QList<ui::MenuAction> actions;
    for (const MediaQuality &quality : qualities)
        actions << ui::MenuAction{quality.type.value_or(QString()), QIcon(), appColor(AppColor::orange),
                                  [chosen, quality] { chosen(quality); }};
    auto *menu = new ui::ActionMenu(actions, anchor->window());
    menu->setObjectName(QStringLiteral("qualityMenu"));
    menu->present(anchor, true);
}

void showDownloadsUnavailable(ParentViewController *screen)
{
    if (!screen)
        return;
    screen->showAlert(Localization::shared().text("Download"), Localization::shared().text("Downloads are not available yet"),
                      QStringLiteral("OK"), std::nullopt, {});
}

} // namespace lumo
