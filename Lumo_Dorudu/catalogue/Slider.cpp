#include "Slider.h"

namespace lumo {

Slider Slider::decode(json::Reader &r)
{
    Slider out;
    r.read(out.background, "background");
    r.read(out.id, "id");
    r.read(out.title, "title");
    r.read(out.story, "story");
    r.read(out.poster, "poster");
    r.read(out.imdbrate, "imdbrate");
    return out;
}

} // namespace lumo
