#pragma once

#include "shell/base/RouterProtocols.h"
#include "catalogue/Section.h"

#include <optional>
#include <vector>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The search results and suggestions.
struct SearchListViewModel {
    std::optional<QString> keywordForSearch;
    std::vector<Section::SectionData::SectionDataDetails> data;
    qint64 pageNumber = 1;
    std::vector<QString> arrayOfMovieTitles;
};

/// Search by keyword with title suggestions.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class SearchViewController : public ParentViewController {
public:
    explicit SearchViewController(SearchListViewModel searchListViewModel, QObject *parent = nullptr)
        : ParentViewController(parent), searchListViewModel(std::move(searchListViewModel))
    {
        setObjectName(QStringLiteral("SearchViewController"));
    }

    /// The opener; told when a genre, an actor or a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;
    SearchListViewModel searchListViewModel;
};

} // namespace lumo
