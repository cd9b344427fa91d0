#pragma once

#include "shell/base/ParentViewController.h"

namespace lumo {

/// The films tab's sections, empty when made.
struct PerformMovieSectionsListViewModel {
    /// Number of film sections held (the section records come with the films tab).
    int movieSectionCount = 0;
};

/// The films tab's screen.
class MovieViewController : public ParentViewController {
    Q_OBJECT

public:
    explicit MovieViewController(QObject *parent = nullptr);

    const PerformMovieSectionsListViewModel &movieVM() const { return m_movieVM; }

private:
    PerformMovieSectionsListViewModel m_movieVM;
};

} // namespace lumo
