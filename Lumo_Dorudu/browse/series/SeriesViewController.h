#pragma once

#include "shell/base/ParentViewController.h"

namespace lumo {

/// The series tab's sections; the tab bar makes it with no sections.
struct PerformSeriesListViewModel {
    /// Number of series sections held (the section records come with the series tab).
    int seriesSectionCount = 0;
};

/// The series tab's screen.
class SeriesViewController : public ParentViewController {
    Q_OBJECT

public:
    explicit SeriesViewController(PerformSeriesListViewModel performSeriesListViewModel, QObject *parent = nullptr);

    const PerformSeriesListViewModel &viewModel() const { return m_viewModel; }

private:
    PerformSeriesListViewModel m_viewModel;
};

} // namespace lumo
