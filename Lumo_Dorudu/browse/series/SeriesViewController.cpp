#include "browse/series/SeriesViewController.h"

namespace lumo {

SeriesViewController::SeriesViewController(PerformSeriesListViewModel performSeriesListViewModel, QObject *parent)
    : ParentViewController(parent), m_viewModel(std::move(performSeriesListViewModel))
{
    setObjectName(QStringLiteral("SeriesViewController"));
}

} // namespace lumo
