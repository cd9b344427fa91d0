#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

namespace lumo::cast {

enum class MediaStreamType { None = 0, Buffered = 1, Live = 2 };
enum class MediaTrackType { Unknown = 0, Text = 1, Audio = 2, Video = 3 };
enum class TextTrackStyle { None = 0, Subtitles = 1, Captions = 2 };
/// Subtypes of text tracks as the sender numbers them.
enum class MediaTextTrackSubtype { Unknown = 0, Subtitles = 1, Captions = 3, Descriptions = 4, Chapters = 5, Metadata = 6 };

/// Keys of the generic metadata.
inline constexpr const char *kMetadataKeyTitle = "title";
inline constexpr const char *kMetadataKeySubtitle = "subtitle";

/// Descriptive texts shown by the receiver; the generic kind unless told otherwise.
class MediaMetadata {
public:
    void setString(const QString &value, const char *key) { m_texts.insert(QString::fromLatin1(key), value); }
    QString string(const char *key) const { return m_texts.value(QString::fromLatin1(key)); }
    QJsonObject toJson() const;

private:
    QMap<QString, QString> m_texts;
};

struct MediaTrack {
    int identifier = 0;
    std::optional<QString> contentIdentifier;
    QString contentType;
    MediaTrackType type = MediaTrackType::Unknown;
    MediaTextTrackSubtype textSubtype = MediaTextTrackSubtype::Unknown;
    QString name;
    QString languageCode;
    std::optional<QJsonObject> customData;

    QJsonObject toJson() const;
};

struct MediaInformation {
    QUrl contentURL;
    MediaStreamType streamType = MediaStreamType::None;
    QString contentType;
    MediaMetadata metadata;
    QList<MediaTrack> mediaTracks;

    QJsonObject toJson() const;
};

struct MediaQueueItem {
    MediaInformation mediaInformation;
    bool autoplay = true;

    QJsonObject toJson() const;
};

/// How a queue starts; the defaults start the first item at its beginning, without repeat.
struct MediaQueueLoadOptions {
    int startIndex = 0;
    double playPosition = 0;
};

/// The wire texts of the enumerations.
QString streamTypeText(MediaStreamType type);
QString trackTypeText(MediaTrackType type);
QString textSubtypeText(MediaTextTrackSubtype subtype);

} // namespace lumo::cast
