#pragma once

#include "catalogue/TV.h"

namespace lumo {

/// One live channel, as its tile and the live-TV player receive it.
struct ChannelViewModel {
    TV::Channels channel;
};

/// One channel group, shared by its page and the page's grid.
struct TVViewModel {
    TV tv;
};

} // namespace lumo
