#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "platform/ui/lists/CollectionView.h"
#include "shell/helpers/Anchor.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

namespace lumo {

/// What a poster grid shows: how many titles, and the cell view model of each.
class PosterGridSource {
public:
    virtual ~PosterGridSource() = default;
    virtual int numberOfTitles() const = 0;
    /// Nothing for an index out of range.
    virtual std::shared_ptr<const MovieCellProtocol> cellViewModel(int index) const = 0;
};

/// The data source and flow-layout delegate of a poster grid: three posters a row on a phone,
/// 2 apart. The source is handed over after every successful page (none before the first); the
/// cells report taps and accepted favourite changes to `delegate`.
class PosterGridDataSource : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    explicit PosterGridDataSource(QString cellIdentifier) : m_identifier(std::move(cellIdentifier)) {}

    PosterGridSource *source = nullptr;
    WeakMovieDetails delegate;

    int numberOfItems(ui::CollectionView *collection, int section) override;
    ui::CollectionViewCell *cellForItem(ui::CollectionView *collection, const ui::IndexPath &path) override;
    QSize sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &layout, const ui::IndexPath &path) override;

    const QString &cellIdentifier() const { return m_identifier; }

private:
    QString m_identifier;
};

/// The paged poster grid that the genre, actor, tag and category, search, favourites and history
/// screens compose: a vertical collection of poster cells, its data source and, where the list
/// pages, the load-more footer. The screen keeps its own names, placement and texts.
class PosterGrid : public QObject {
    Q_OBJECT

public:
    /// `cellIdentifier` is the name the poster cell is registered under.
    explicit PosterGrid(const QString &cellIdentifier, QObject *parent = nullptr);
    ~PosterGrid() override;

    ui::CollectionView *collectionView() const { return m_collection; }
    PosterGridDataSource &dataSource() { return m_dataSource; }

    /// Puts the grid in `view` at the frame `rule` gives, kept on resizes and mirrored by the rule.
    void place(QWidget *view, AnchorRule rule);
    /// Adds the load-more footer; `handler` runs when the viewer reaches the end.
    void addLoadMore(std::function<void()> handler);

    /// Shows `source` afresh; the footer leaves its loading state, and goes quiet for good once
    /// the list has reached its last page.
    void reload(PosterGridSource *source, bool isLastPageReached = false);
    /// A page has arrived: the footer may ask for the next one from now on, then as reload().
    void showPage(PosterGridSource *source, bool isLastPageReached);
    /// The list starts again (a new keyword): the footer asks nothing until its first page.
    void awaitFirstPage();
    /// A page failed: the footer leaves its loading state so that the viewer can ask again.
    void endLoading();

private:
    PosterGridDataSource m_dataSource;
    QPointer<ui::CollectionView> m_collection;
};

} // namespace lumo
