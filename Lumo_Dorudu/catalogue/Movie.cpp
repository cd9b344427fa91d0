#include "Movie.h"

#include "TitleFields.h"
#include "TitleLists.h"
#include "core/json/ServerDate.h"

#include <algorithm>

namespace lumo {

Movie::MovieActor Movie::MovieActor::decode(json::Reader &r)
{
    MovieActor out;
    r.read(out.name, "name");
    r.read(out.image, "image");
    return out;
}

Movie::MovieCategory Movie::MovieCategory::decode(json::Reader &r)
{
    MovieCategory out;
    detail::readCategoryFields(r, out);
    return out;
}

std::optional<QString> Movie::MovieCategory::badge() const
{
    if (has_label.value_or(0) == 0)
        return std::nullopt;
    return label.value_or(QString());
}

Movie::MovieUploader Movie::MovieUploader::decode(json::Reader &r)
{
    MovieUploader out;
    r.read(out.id, "id");
    r.read(out.username, "username");
    r.read(out.profileimg, "profileimg");
    return out;
}

Movie::MovieComment::MovieCommentUser Movie::MovieComment::MovieCommentUser::decode(json::Reader &r)
{
    MovieCommentUser out;
    r.read(out.id, "id");
    r.read(out.nicename, "nicename");
    r.read(out.profileimg, "profileimg");
    r.read(out.gender, "gender");
    r.read(out.user_img, "user_img");
    r.read(out.user_img_full, "user_img_full");
    return out;
}

Movie::MovieComment Movie::MovieComment::decode(json::Reader &r)
{
    MovieComment out;
    r.read(out.id, "id");
    r.read(out.body, "body");
    r.read(out.date, "date");
    r.read(out.update_date, "update_date");
    r.read(out.canEdit, "canEdit");
    r.read(out.user, "user");
    return out;
}

std::optional<QDateTime> Movie::MovieComment::writtenAt() const
{
    const QDateTime at = serverDate(date, QDateTime());
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}

Movie::MovieSeason::SeasonEpisode Movie::MovieSeason::SeasonEpisode::decode(json::Reader &r)
{
    SeasonEpisode out;
    r.read(out.id, "id");
    r.read(out.title, "title");
    r.read(out.fsize, "fsize");
    r.read(out.adddate, "adddate");
    r.read(out.episode, "episode");
    return out;
}

Movie::MovieSeason Movie::MovieSeason::decode(json::Reader &r)
{
    MovieSeason out;
    r.read(out.id, "id");
    r.read(out.parent, "parent");
    r.read(out.title, "title");
    r.read(out.vorder, "vorder");
    r.read(out.s3, "s3");
    r.read(out.episodes, "episodes");
    return out;
}

const std::vector<Movie::MovieSeason::SeasonEpisode> &Movie::MovieSeason::episodeList() const
{
    return orEmpty(episodes);
}

Movie Movie::decode(json::Reader &r)
{
    Movie out;
    r.read(out.comment_closed, "comment_closed");
    r.read(out.family, "family");
    r.read(out.family_comment, "family_comment");
    r.read(out.large, "large");
    detail::readTitleFields(r, out);
    r.read(out.background, "background");
    r.read(out.addby, "addby");
    r.read(out.featured, "featured");
    r.read(out.alt, "alt");
    r.read(out.comments_count, "comments_count");
    r.read(out.genre, "genre");
    r.read(out.cast, "cast");
    r.read(out.director, "director");
    r.read(out.writer, "writer");
    r.read(out.has_skip_count, "has_skip_count");
    r.read(out.skip_intro_count, "skip_intro_count");
    r.read(out.share_url, "share_url");
    r.read(out.actors, "actors");
    r.read(out.uploader, "uploader");
    r.read(out.comments, "comments");
    r.read(out.seasons, "seasons");
    return out;
}

QString Movie::durationText() const
{
    const QString text = runtime.value_or(QString());
    const qsizetype at = text.indexOf(QLatin1StringView("min"));
    return at < 0 ? text : text.left(at);
}

QString Movie::firstLanguage() const
{
    return language && !language->empty() ? language->front() : QString();
}

void Movie::reverseComments()
{
    if (comments)
        std::reverse(comments->begin(), comments->end());
}

const std::vector<Movie::MovieSeason> &Movie::seasonList() const
{
    return orEmpty(seasons);
}

const std::vector<Movie::MovieActor> &Movie::actorList() const
{
    return orEmpty(actors);
}

const Texts &Movie::genreList() const
{
    return orEmpty(genre);
}

} // namespace lumo
