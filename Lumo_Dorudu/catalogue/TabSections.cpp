#include "TabSections.h"

#include "SectionFields.h"

namespace lumo {

MovieSection MovieSection::decode(json::Reader &r)
{
    return detail::readSectionFields<MovieSection>(r);
}

const std::vector<Section::SectionData::SectionDataDetails> &MovieSection::titles() const
{
    return detail::rowTitles(data);
}

SeriesSection SeriesSection::decode(json::Reader &r)
{
    return detail::readSectionFields<SeriesSection>(r);
}

const std::vector<Section::SectionData::SectionDataDetails> &SeriesSection::titles() const
{
    return detail::rowTitles(data);
}

} // namespace lumo
