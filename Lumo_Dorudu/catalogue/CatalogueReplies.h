#pragma once

// The catalogue replies as the request engine decodes them. Replies whose top level
// is an array decode into a list of records; a null element or an object in place
// of the array fails the whole reply.

#include "Movie.h"
#include "Section.h"
#include "SimilarMovie.h"
#include "Slider.h"
#include "TV.h"
#include "TabSections.h"
#include "TitlePages.h"

#include <vector>

namespace lumo {

using SliderReply = std::vector<Slider>;               // slider
using SectionsReply = std::vector<Section>;            // section (home rows)
using MovieSectionsReply = std::vector<MovieSection>;  // movies (films tab)
using SeriesSectionsReply = std::vector<SeriesSection>; // series (series tab)
using SimilarMoviesReply = std::vector<SimilarMovie>;  // fetchSimilarMovie
using TVReply = std::vector<TV>;                       // fetchTV
using TitlePageReply = Section::SectionData;           // tag_category, search, fetchMoviesByGenres
// fetchMovie: Movie; fetchMoviesByActorName: Actor; favoriate: Favorite; history: History.

} // namespace lumo
