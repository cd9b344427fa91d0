#include "details/views/Strips.h"

#include "browse/cells/MovieCollectionViewCell.h"
#include "details/DetailsStyle.h"
#include "details/similar/PerformSimilarMovieListViewModel.h"
#include "details/views/Painting.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtWidgets/QVBoxLayout>

namespace lumo {
namespace st = details_style;

namespace {
constexpr const char *kActorCellId = "ACTOR_COLLECTION_VIEW_CELL_ID";
constexpr const char *kMovieCellId = "MOVIE_COLLECTION_VIEW_CELL_ID";

const std::vector<SimilarMovie> *similarList(const MovieViewModel *vm)
{
    if (!vm || !vm->similarMovieListViewModel)
        return nullptr;
    return &vm->similarMovieListViewModel->similarMovies;
}
} // namespace

ActorCollectionViewCell::ActorCollectionViewCell(QWidget *parent) : ui::CollectionViewCell(parent)
{
    setObjectName(QStringLiteral("actorCell"));
    actorImageView = new LumoDoruduImageView(AppColor::clear, QImage(), QRect(), 8, contentView());
}

void ActorCollectionViewCell::setDidReceivedMovieActorViewModel(const std::optional<MovieActorViewModel> &viewModel)
{
    m_viewModel = viewModel;
    const QString text = viewModel ? viewModel->actor.image.value_or(QString()) : QString();
    const std::optional<QUrl> address = posterAddress(text);
    if (address) {
        ui::RemoteImageLoader::shared().setImage(actorImageView, *address);
    } else {
        ui::RemoteImageLoader::shared().cancel(actorImageView);
        actorImageView->setImage(QImage());
    }
}

void ActorCollectionViewCell::resizeEvent(QResizeEvent *event)
{
    ui::CollectionViewCell::resizeEvent(event);
    actorImageView->setGeometry(rect());
}

int ActorDataSource::numberOfItems(ui::CollectionView *, int)
{
    return movieViewModel && movieViewModel->movie ? int(movieViewModel->movie->actorList().size()) : 0;
}

ui::CollectionViewCell *ActorDataSource::cellForItem(ui::CollectionView *collection, const ui::IndexPath &path)
{
    auto *cell = static_cast<ActorCollectionViewCell *>(collection->dequeueReusableCell(QString::fromLatin1(kActorCellId), path));
    if (!movieViewModel)
        return cell;
    const auto &actors = movieViewModel->movie ? movieViewModel->movie->actorList() : std::vector<Movie::MovieActor>{};
    if (path.item() >= 0 && size_t(path.item()) < actors.size())
        cell->setDidReceivedMovieActorViewModel(MovieActorViewModel{actors[size_t(path.item())]});
    else
        cell->setDidReceivedMovieActorViewModel(std::nullopt);
    return cell;
}

QSize ActorDataSource::sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &, const ui::IndexPath &)
{
    const int side = collection->viewport()->height();
    return {side, side};
}

void ActorDataSource::didSelectItem(ui::CollectionView *, const ui::IndexPath &path)
{
    if (!movieViewModel)
        return;
    QString name;
    if (movieViewModel->movie) {
        const auto &actors = movieViewModel->movie->actorList();
        if (path.item() >= 0 && size_t(path.item()) < actors.size())
            name = actors[size_t(path.item())].name.value_or(QString());
    }
    if (didTapActor)
        didTapActor(name);
}

int SimilarMovieDataSource::numberOfItems(ui::CollectionView *, int)
{
    const auto *list = similarList(movieViewModel);
    return list ? int(list->size()) : 0;
}

ui::CollectionViewCell *SimilarMovieDataSource::cellForItem(ui::CollectionView *collection, const ui::IndexPath &path)
{
    auto *cell = static_cast<MovieCollectionViewCell *>(collection->dequeueReusableCell(QString::fromLatin1(kMovieCellId), path));
    const auto *list = similarList(movieViewModel);
    if (!list)
        return cell;
    if (path.item() >= 0 && size_t(path.item()) < list->size())
        cell->setDidReceivedSectionMovieDetailsViewModel(std::make_shared<SimilarMovieViewModel>((*list)[size_t(path.item())]));
    cell->movieDetailsDelegate = delegate;
    return cell;
}

QSize SimilarMovieDataSource::sizeForItem(ui::CollectionView *, const ui::FlowLayout &, const ui::IndexPath &)
{
    return {st::kSimilarCellWidth, st::kSimilarCellHeight};
}

TitledStripView::TitledStripView(Kind kind, QWidget *parent) : QWidget(parent)
{
    const bool cast = kind == Kind::cast;
    setObjectName(cast ? QStringLiteral("actorView") : QStringLiteral("similarMovieView"));
    titleLabel = new LumoDoruduBoldLabel(AppColor::white, Localization::shared().text(cast ? "Cast" : "Similar Movie"),
                                         Qt::AlignLeading, std::nullopt, QRect(),
                                         byIdiom(st::kStripTitleFontPhone, st::kStripTitleFontTablet), this);
    titleLabel->setFixedHeight(atLeastOneLine(titleLabel, cast ? st::kCastTitleHeight : st::kSimilarTitleHeight + 10));
    keepOnReadingSide(titleLabel);
    if (cast)
        m_collectionView = makeCollectionView<ActorCollectionViewCell>(QString::fromLatin1(kActorCellId), AppColor::clear,
                                                                       ui::ScrollDirection::Horizontal, false);
    else
        m_collectionView = makeCollectionView<MovieCollectionViewCell>(QString::fromLatin1(kMovieCellId), AppColor::clear,
                                                                       ui::ScrollDirection::Horizontal, false);
    m_collectionView->setObjectName(cast ? QStringLiteral("actorCollectionView") : QStringLiteral("similarMovieCollectionView"));
    if (!cast) {
        ui::FlowLayout layout = m_collectionView->flowLayout();
        setPosterSpacing(layout, st::kSimilarCellSpacing);
        m_collectionView->setFlowLayout(layout);
    }
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(st::kStripSpacing);
    stack->addWidget(titleLabel);
    stack->addWidget(m_collectionView, 1);
    hide();
}

TitledStripView::~TitledStripView()
{
    releaseList(m_collectionView);
}

} // namespace lumo
