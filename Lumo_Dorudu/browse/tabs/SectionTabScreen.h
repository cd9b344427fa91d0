#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "browse/cells/StripPlaces.h"
#include "catalogue/Section.h"
#include "core/network/NetworkError.h"
#include "platform/ui/lists/TableView.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

namespace lumo {

class PosterStripCell;

/// What the films and series tables show of their sections.
class SectionTabRows {
public:
    virtual ~SectionTabRows() = default;
    virtual int sectionCount() const = 0;
    virtual QString sectionTitle(int section) const = 0;
    /// The category "See All" opens (0 when the section has none).
    virtual qint64 sectionCategory(int section) const = 0;
    virtual std::vector<Section::SectionData::SectionDataDetails> sectionTitles(int section) const = 0;
};

/// The table data source and delegate of the films and series tabs: one row per section under a
/// header with the section's title and "See All", an empty footer, fixed heights; no selection.
class SectionTabDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    /// `cellIdentifier` is the row's registration name.
    explicit SectionTabDataSource(QString cellIdentifier) : m_identifier(std::move(cellIdentifier)) {}

    /// What is shown; nothing (no sections) when unset or gone.
    virtual const SectionTabRows *rows() const = 0;
    /// "See All" of `section` was tapped.
    std::function<void(int section)> onSeeAll;
    /// Where the posters report.
    WeakMovieDetails posterDelegate;

    int numberOfSections(ui::TableView *table) override;
    int numberOfRows(ui::TableView *table, int section) override;
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *table, int section) override;
    int heightForFooter(ui::TableView *table, int section) override;
    QWidget *viewForHeader(ui::TableView *table, int section) override;
    QWidget *viewForFooter(ui::TableView *table, int section) override;
    void didEndDisplayingCell(ui::TableView *table, ui::TableViewCell *cell, const ui::IndexPath &path) override;

private:
    QString m_identifier;
    StripPlaces m_places;
};

/// What the films and series tabs share: the table placed inside the tab, the load behind the
/// load gate once, the end of the load (overlay removed, touches back on, then the table reloaded
/// or the error's empty state), the retry, and opening a title's details on the tab's own stack.
class SectionTabScreen : public ParentViewController, public IllustrationProtocol, public MovieDetailsProtocol {
    Q_OBJECT

public:
    ui::TableView *sectionsTable() const { return m_table; }

    void showMovieDetails(qint64 movieId) override;
    void didTapTryAgain() override;

protected:
    /// `makeRow` builds the tab's own row cell, registered under `cellIdentifier`.
    SectionTabScreen(std::function<ui::ReusableCell *()> makeRow, const QString &cellIdentifier, QObject *parent);
    ~SectionTabScreen() override;

    /// Wires the table to `dataSource` and starts the load behind the gate.
    void setUpTable(SectionTabDataSource *dataSource);
    /// Sends the tab's request; `done` gets its outcome.
    virtual void fetchSections(std::function<void(std::optional<NetworkError>)> done) = 0;
    /// The list arrived: the data source shows it.
    virtual void showLoadedSections() = 0;
    /// Opens the category grid of `section`.
    void openCategory(const SectionTabRows &rows, int section);

    void viewWillAppear(bool animated) override;

private:
    void load();
    void handleResult(std::optional<NetworkError> error);

    QPointer<ui::TableView> m_table;
};

} // namespace lumo
