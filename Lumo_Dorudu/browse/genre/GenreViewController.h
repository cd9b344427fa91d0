#pragma once

#include "shell/base/RouterProtocols.h"
#include "catalogue/Section.h"

#include <vector>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The genre's titles, page by page.
struct GenreMovieListViewModel {
    std::vector<Section::SectionData::SectionDataDetails> data;
    qint64 pageNumber = 1;
    QString genreName;
};

/// The titles of one genre.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class GenreViewController : public ParentViewController {
public:
    explicit GenreViewController(GenreMovieListViewModel genreMovieListViewModel, QObject *parent = nullptr)
        : ParentViewController(parent), genreMovieListViewModel(std::move(genreMovieListViewModel))
    {
        setObjectName(QStringLiteral("GenreViewController"));
    }

    /// The opener; told when a genre, an actor or a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;
    GenreMovieListViewModel genreMovieListViewModel;
};

} // namespace lumo
