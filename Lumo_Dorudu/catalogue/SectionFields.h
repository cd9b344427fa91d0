#pragma once

// The five keys that home, films-tab and series-tab rows share; decoding goes by
// key, so one reader serves the three record types.

#include "Section.h"
#include "TitleLists.h"

namespace lumo::detail {

template <class Row>
Row readSectionFields(json::Reader &r)
{
    Row out;
    r.read(out.title, "title");
    r.read(out.style, "style");
    r.read(out.category, "category");
    r.read(out.tag, "tag");
    r.read(out.data, "data");
    return out;
}

inline const std::vector<Section::SectionData::SectionDataDetails> &
rowTitles(const std::optional<Section::SectionData> &data)
{
    static const std::vector<Section::SectionData::SectionDataDetails> empty;
    return data ? orEmpty(data->data) : empty;
}

} // namespace lumo::detail
