#pragma once

#include "catalogue/TV.h"

namespace lumo {

/// One live channel, as the live-TV player receives it.
struct ChannelViewModel {
    TV::Channels channel;
};

} // namespace lumo
