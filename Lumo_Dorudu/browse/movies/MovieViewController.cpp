#include "browse/movies/MovieViewController.h"

namespace lumo {

MovieViewController::MovieViewController(QObject *parent)
    : ParentViewController(parent)
{
    setObjectName(QStringLiteral("MovieViewController"));
}

} // namespace lumo
