#include "browse/cells/PosterItemSize.h"

#include "browse/BrowseStyle.h"
#include "platform/device/DeviceInfo.h"

#include <cmath>

namespace lumo {

QSize posterItemSize(int collectionWidth, int spacing)
{
    namespace st = browse_style;
    if (DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad)
        return {st::kTabletPosterWidth, st::kTabletPosterHeight};
    const double width = collectionWidth / 3.0 - 2.0 * spacing;
    const int w = std::max(1, int(std::floor(width)));
    return {w, int(std::floor(width * st::kPosterAspect))};
}

ui::FlowLayout posterFlowLayout(ui::FlowLayout layout, int collectionWidth, int spacing)
{
    layout.itemSize = posterItemSize(collectionWidth, spacing);
    layout.minimumLineSpacing = spacing;
    layout.minimumInteritemSpacing = spacing;
    return layout;
}

} // namespace lumo
