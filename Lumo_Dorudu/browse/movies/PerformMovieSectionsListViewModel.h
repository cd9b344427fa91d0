#pragma once

#include "catalogue/TabSections.h"
#include "core/network/NetworkError.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumo {

/// The film sections in reply order.
struct MovieSectionListViewModel {
    std::vector<MovieSection> movieSectionsModel;
};

/// One film section.
struct MovieSectionViewModel {
    MovieSection movieSectionModel;
};

/// The films tab's sections as its screen sees them.
class MovieViewModelDelegate {
public:
    using Completion = std::function<void(std::optional<NetworkError>)>;
    virtual ~MovieViewModelDelegate() = default;

    /// Asks the film sections; a failure keeps the list there was.
    virtual void fetchMovieSections(Completion completion) = 0;
    /// The sections of the last good load; nothing before it.
    virtual const std::optional<MovieSectionListViewModel> &movieSectionListVM() const = 0;
    /// Marks the title in every section that holds it (the first occurrence in each).
    virtual void updateFavorite(qint64 movieId, bool isFavorite) = 0;
};

class PerformMovieSectionsListViewModel final : public MovieViewModelDelegate {
public:
    void fetchMovieSections(Completion completion) override;
    const std::optional<MovieSectionListViewModel> &movieSectionListVM() const override { return m_list; }
    void updateFavorite(qint64 movieId, bool isFavorite) override;

private:
    std::optional<MovieSectionListViewModel> m_list;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace lumo
