#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "details/MovieViewModel.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/ReusableCell.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduImageView;

/// One square actor photo.
class ActorCollectionViewCell : public ui::CollectionViewCell {
    Q_OBJECT

public:
    explicit ActorCollectionViewCell(QWidget *parent = nullptr);

    void setDidReceivedMovieActorViewModel(const std::optional<MovieActorViewModel> &viewModel);
    const std::optional<MovieActorViewModel> &didReceivedMovieActorViewModel() const { return m_viewModel; }

    LumoDoruduImageView *actorImageView = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::optional<MovieActorViewModel> m_viewModel;
};

/// The cast strip's cells and taps; reads the page's view model at every call.
class ActorDataSource : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    const MovieViewModel *movieViewModel = nullptr;
    /// Told the tapped actor's name (empty when the actor has none).
    std::function<void(const QString &name)> didTapActor;

    int numberOfItems(ui::CollectionView *collection, int section) override;
    ui::CollectionViewCell *cellForItem(ui::CollectionView *collection, const ui::IndexPath &path) override;
    QSize sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &layout, const ui::IndexPath &path) override;
    void didSelectItem(ui::CollectionView *collection, const ui::IndexPath &path) override;
};

/// The similar titles strip's poster cells; their taps go to `delegate`.
class SimilarMovieDataSource : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    const MovieViewModel *movieViewModel = nullptr;
    WeakMovieDetails delegate;

    int numberOfItems(ui::CollectionView *collection, int section) override;
    ui::CollectionViewCell *cellForItem(ui::CollectionView *collection, const ui::IndexPath &path) override;
    QSize sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &layout, const ui::IndexPath &path) override;
};

/// A titled horizontal strip: the cast ("Cast") or the similar titles ("Similar Movie").
class TitledStripView : public QWidget {
    Q_OBJECT

public:
    enum class Kind { cast, similar };
    TitledStripView(Kind kind, QWidget *parent = nullptr);
    ~TitledStripView() override;

    ui::CollectionView *collectionView() const { return m_collectionView; }
    LumoDoruduBoldLabel *titleLabel = nullptr;

private:
    QPointer<ui::CollectionView> m_collectionView;
};

} // namespace lumo
