#include "browse/cells/MovieCellProtocol.h"

namespace lumo {

std::optional<QUrl> posterAddress(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    return url;
}

} // namespace lumo
