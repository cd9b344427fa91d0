#include "playback/model/PlayerViewModel.h"

namespace lumo {

namespace {

std::vector<double> seconds(const std::optional<std::vector<qint64>> &values)
{
    std::vector<double> out;
    if (values)
        out.assign(values->begin(), values->end());
    return out;
}

} // namespace

std::vector<double> PlayerViewModel::skipBegins() const
{
    return movieInfo && movieInfo->skipList ? seconds(movieInfo->skipList->begin) : std::vector<double>{};
}

std::vector<double> PlayerViewModel::skipEnds() const
{
    return movieInfo && movieInfo->skipList ? seconds(movieInfo->skipList->ends) : std::vector<double>{};
}

} // namespace lumo
