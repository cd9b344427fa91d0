#include "SimilarMovie.h"

#include "TitleFields.h"

namespace lumo {

SimilarMovie SimilarMovie::decode(json::Reader &r)
{
    SimilarMovie out;
    r.read(out.s3, "s3");
    r.read(out.addby, "addby");
    detail::readTitleFields(r, out);
    r.read(out.featured, "featured");
    r.read(out.uploader, "uploader");
    return out;
}

} // namespace lumo
