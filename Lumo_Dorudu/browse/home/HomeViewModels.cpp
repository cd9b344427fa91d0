#include "browse/home/HomeViewModels.h"

#include "catalogue/TitleLists.h"

namespace lumo {

std::optional<QUrl> SliderViewModel::posterURL() const
{
    return posterAddress(sliderModel ? sliderModel->posterAddress() : QString());
}

int SectionListViewModel::updateFavorite(qint64 movieId, bool isFavorite)
{
    int changed = 0;
    for (Section &section : sections) {
        if (section.data && section.data->data && markFavourite(*section.data->data, movieId, isFavorite))
            ++changed;
    }
    return changed;
}

bool SectionMovieDetailsViewModel::isFavorite() const
{
    return sectionDataDetails.isFavourite();
}

std::optional<QUrl> SectionMovieDetailsViewModel::posterURL() const
{
    return posterAddress(sectionDataDetails.posterAddress());
}

bool SectionMovieDetailsViewModel::isLabelHidden() const
{
    return !sectionDataDetails.category || sectionDataDetails.category->has_label == 0;
}

QString SectionMovieDetailsViewModel::labelText() const
{
    return sectionDataDetails.category ? sectionDataDetails.category->label.value_or(QString()) : QString();
}

qint64 SectionMovieDetailsViewModel::movieId() const
{
    return sectionDataDetails.idOrZero();
}

std::shared_ptr<SectionMovieDetailsViewModel> SectionViewModel::movieDetailsViewModel(int index) const
{
    const auto &titles = section.titles();
    if (index < 0 || index >= int(titles.size()))
        return nullptr;
    return std::make_shared<SectionMovieDetailsViewModel>(titles[size_t(index)]);
}

} // namespace lumo
