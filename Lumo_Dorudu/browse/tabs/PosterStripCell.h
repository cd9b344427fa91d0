#pragma once

#include "browse/cells/PosterStripRow.h"
#include "catalogue/Section.h"

#include <memory>
#include <vector>

namespace lumo {

/// A row of the films or series tab: the posters of one section's titles. The row's collection is
/// reloaded whenever it is given titles, so a reused row never shows the posters of the section it
/// showed before.
class PosterStripCell : public PosterStripRow {
    Q_OBJECT

public:
    using Titles = std::vector<Section::SectionData::SectionDataDetails>;

    explicit PosterStripCell(QWidget *parent = nullptr);

    /// Shows `titles` and reloads the strip; the cells report to `delegate`.
    void setTitles(Titles titles, WeakMovieDetails delegate);
    const Titles &titles() const { return m_titles; }

protected:
    /// The poster view model of one title (each tab names its own).
    virtual std::shared_ptr<const MovieCellProtocol> posterViewModel(const Section::SectionData::SectionDataDetails &title) const = 0;

    int posterCount() const override { return int(m_titles.size()); }
    std::shared_ptr<const MovieCellProtocol> posterAt(int index) const override { return posterViewModel(m_titles[size_t(index)]); }
    WeakMovieDetails posterDelegate() const override { return m_delegate; }

private:
    Titles m_titles;
    WeakMovieDetails m_delegate;
};

} // namespace lumo
