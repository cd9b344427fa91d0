#include "TitlePages.h"

namespace lumo {

namespace {
template <class Page>
Page readPage(json::Reader &r)
{
    Page out;
    r.read(out.current_page, "current_page");
    r.read(out.data, "data");
    r.read(out.next_page_url, "next_page_url");
    return out;
}
} // namespace

Actor Actor::decode(json::Reader &r)
{
    return readPage<Actor>(r);
}

Favorite Favorite::decode(json::Reader &r)
{
    return readPage<Favorite>(r);
}

History History::decode(json::Reader &r)
{
    return readPage<History>(r);
}

} // namespace lumo
