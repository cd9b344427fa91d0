#include "Section.h"

#include "SectionFields.h"
#include "TitleFields.h"
#include "TitleLists.h"

#include <algorithm>

namespace lumo {

using Details = Section::SectionData::SectionDataDetails;

Details::Category Details::Category::decode(json::Reader &r)
{
    Category out;
    detail::readCategoryFields(r, out);
    return out;
}

std::optional<QString> Details::Category::badge() const
{
    if (has_label == 0)
        return std::nullopt;
    return label.value_or(QString());
}

Details Details::decode(json::Reader &r)
{
    Details out;
    r.read(out.background, "background");
    detail::readTitleFields(r, out);
    return out;
}

Section::SectionData Section::SectionData::decode(json::Reader &r)
{
    SectionData out;
    r.read(out.current_page, "current_page");
    r.read(out.data, "data");
    r.read(out.first_page_url, "first_page_url");
    r.read(out.from, "from");
    r.read(out.last_page, "last_page");
    r.read(out.last_page_url, "last_page_url");
    r.read(out.next_page_url, "next_page_url");
    r.read(out.path, "path");
    r.read(out.per_page, "per_page");
    r.read(out.prev_page_url, "prev_page_url");
    r.read(out.to, "to");
    r.read(out.total, "total");
    return out;
}

const std::vector<Details> &Section::SectionData::titles() const
{
    return orEmpty(data);
}

Section Section::decode(json::Reader &r)
{
    return detail::readSectionFields<Section>(r);
}

std::optional<QString> Section::seeAllTag() const
{
    if (!tag || tag->isEmpty())
        return std::nullopt;
    return tag;
}

const std::vector<Details> &Section::titles() const
{
    return detail::rowTitles(data);
}

Section Section::liveTvPlaceholder()
{
    Section out;
    out.title = QString();
    out.style = QString();
    return out;
}

int liveTvRowIndex(int rows)
{
    // After the first row; an empty reply has no first row, so the placeholder goes first.
    return std::min(1, rows - 1);
}

void insertLiveTvPlaceholder(std::vector<Section> &sections)
{
    const int at = liveTvRowIndex(int(sections.size()) + 1);
    sections.insert(sections.begin() + at, Section::liveTvPlaceholder());
}

} // namespace lumo
