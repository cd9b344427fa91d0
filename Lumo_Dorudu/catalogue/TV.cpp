#include "TV.h"

#include "TitleLists.h"

namespace lumo {

TV::Channels TV::Channels::decode(json::Reader &r)
{
    Channels out;
    r.read(out.id, "id");
    r.read(out.title, "title");
    r.read(out.ispaid, "ispaid");
    r.read(out.channelLink, "channelLink");
    r.read(out.channelImage, "channelImage");
    r.read(out.channelImage3x, "channelImage3x");
    return out;
}

std::optional<QUrl> TV::Channels::streamUrl() const
{
    if (!channelLink || channelLink->isEmpty())
        return std::nullopt;
    const QUrl url(*channelLink, QUrl::StrictMode);
    // A stream needs a scheme and somewhere to fetch it from; anything less plays nothing.
    if (!url.isValid() || url.scheme().isEmpty() || (url.host().isEmpty() && !url.isLocalFile()))
        return std::nullopt;
    return url;
}

TV TV::decode(json::Reader &r)
{
    TV out;
    r.read(out.title, "title");
    r.read(out.channels, "channels");
    return out;
}

const std::vector<TV::Channels> &TV::channelList() const
{
    return orEmpty(channels);
}

} // namespace lumo
