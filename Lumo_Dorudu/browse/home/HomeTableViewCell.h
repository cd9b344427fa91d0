#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "browse/cells/PosterStripRow.h"
#include "browse/home/HomeViewModels.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/TableView.h"

#include <optional>

class QLabel;

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduImageView;

/// The live-TV row's identifier (the other identifiers are the shell's).
inline constexpr const char *kHomeOptionsTVTableViewCellId = "HOME_OPTIONS_TV_TABLE_VIEW_CELL_ID";

/// One home section's row: a horizontal strip of posters.
class HomeTableViewCell : public PosterStripRow {
    Q_OBJECT

public:
    explicit HomeTableViewCell(QWidget *parent = nullptr);

    /// Stores the section and reloads the strip.
    void setDidReceivedSectionViewModel(std::optional<SectionViewModel> viewModel);
    const std::optional<SectionViewModel> &sectionVM() const { return m_sectionVM; }
    WeakMovieDetails movieDetailsDelegate;

protected:
    int posterCount() const override { return m_sectionVM ? m_sectionVM->count() : 0; }
    std::shared_ptr<const MovieCellProtocol> posterAt(int index) const override { return m_sectionVM->movieDetailsViewModel(index); }
    WeakMovieDetails posterDelegate() const override { return movieDetailsDelegate; }

private:
    std::optional<SectionViewModel> m_sectionVM;
};

/// The "TV Channels" row, shown second while live TV is offered.
class HomeOptionsTVTableViewCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit HomeOptionsTVTableViewCell(QWidget *parent = nullptr);
    LumoDoruduBoldLabel *titleLabel() const { return m_titleLabel; }
    LumoDoruduImageView *iconImageView() const { return m_iconImageView; }
    QWidget *card() const { return m_card; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_card;
    LumoDoruduBoldLabel *m_titleLabel;
    LumoDoruduImageView *m_iconImageView;
};

} // namespace lumo
