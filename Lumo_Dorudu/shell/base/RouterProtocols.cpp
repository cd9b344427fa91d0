#include "shell/base/RouterProtocols.h"

namespace lumo {

std::optional<MovieDetailsEventType> movieDetailsEventTypeFromRawValue(int raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<MovieDetailsEventType>(raw);
}

} // namespace lumo
