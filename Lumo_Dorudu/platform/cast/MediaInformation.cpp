#include "platform/cast/MediaInformation.h"

#include <QtCore/QJsonArray>

namespace lumo::cast {

QString streamTypeText(MediaStreamType type)
{
    switch (type) {
    case MediaStreamType::Buffered: return QStringLiteral("BUFFERED");
    case MediaStreamType::Live: return QStringLiteral("LIVE");
    case MediaStreamType::None: break;
    }
    return QStringLiteral("NONE");
}

QString trackTypeText(MediaTrackType type)
{
    switch (type) {
    case MediaTrackType::Text: return QStringLiteral("TEXT");
    case MediaTrackType::Audio: return QStringLiteral("AUDIO");
    case MediaTrackType::Video: return QStringLiteral("VIDEO");
    case MediaTrackType::Unknown: break;
    }
    return QStringLiteral("UNKNOWN");
}

QString textSubtypeText(MediaTextTrackSubtype subtype)
{
    switch (subtype) {
    case MediaTextTrackSubtype::Subtitles: return QStringLiteral("SUBTITLES");
    case MediaTextTrackSubtype::Captions: return QStringLiteral("CAPTIONS");
    case MediaTextTrackSubtype::Descriptions: return QStringLiteral("DESCRIPTIONS");
    case MediaTextTrackSubtype::Chapters: return QStringLiteral("CHAPTERS");
    case MediaTextTrackSubtype::Metadata: return QStringLiteral("METADATA");
    case MediaTextTrackSubtype::Unknown: break;
    }
    return {};
}

QJsonObject MediaMetadata::toJson() const
{
    QJsonObject json{{QStringLiteral("metadataType"), 0}};
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

QJsonObject MediaTrack::toJson() const
{
    QJsonObject json{
        {QStringLiteral("trackId"), identifier},
        {QStringLiteral("type"), trackTypeText(type)},
    };
    if (contentIdentifier)
        json.insert(QStringLiteral("trackContentId"), *contentIdentifier);
    if (!contentType.isEmpty())
        json.insert(QStringLiteral("trackContentType"), contentType);
    if (type == MediaTrackType::Text && textSubtype != MediaTextTrackSubtype::Unknown)
        json.insert(QStringLiteral("subtype"), textSubtypeText(textSubtype));
    if (!name.isEmpty())
        json.insert(QStringLiteral("name"), name);
    if (!languageCode.isEmpty())
        json.insert(QStringLiteral("language"), languageCode);
    if (customData)
        json.insert(QStringLiteral("customData"), *customData);
    return json;
}

QJsonObject MediaInformation::toJson() const
{
    QJsonArray tracks;
    for (const MediaTrack &track : mediaTracks)
        tracks.append(track.toJson());
    QJsonObject json{
        {QStringLiteral("contentId"), contentURL.toString(QUrl::FullyEncoded)},
        {QStringLiteral("streamType"), streamTypeText(streamType)},
        {QStringLiteral("contentType"), contentType},
        {QStringLiteral("metadata"), metadata.toJson()},
    };
    if (!tracks.isEmpty())
        json.insert(QStringLiteral("tracks"), tracks);
    return json;
}

QJsonObject MediaQueueItem::toJson() const
{
    return {{QStringLiteral("media"), mediaInformation.toJson()}, {QStringLiteral("autoplay"), autoplay}};
}

} // namespace lumo::cast
