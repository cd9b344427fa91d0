// Scrolling a 2,000-poster grid: time per frame and how many widgets exist while doing it.

#include "platform/ui/lists/CollectionView.h"

#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace lumo::ui;

namespace {

constexpr int kPosters = 2000;
/// Pixels per frame: a quick fling on a phone.
constexpr int kFrameStep = 40;

class PosterCell : public CollectionViewCell {
public:
    PosterCell()
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        poster = new QLabel(this);
        poster->setScaledContents(true);
        title = new QLabel(this);
        column->addWidget(poster, 1);
        column->addWidget(title);
    }
    void prepareForReuse() override
    {
        CollectionViewCell::prepareForReuse();
        poster->clear();
        title->clear();
    }
    QLabel *poster;
    QLabel *title;
};

class Posters : public CollectionViewDataSource {
public:
    Posters()
    {
        for (int i = 0; i < 16; ++i) {
            QPixmap p(120, 192);
            p.fill(QColor::fromHsv(i * 22, 140, 200));
            images.append(p);
        }
    }
    int numberOfItems(CollectionView *, int) override { return kPosters; }
    CollectionViewCell *cellForItem(CollectionView *view, const IndexPath &path) override
    {
        auto *cell = static_cast<PosterCell *>(view->dequeueReusableCell("MOVIE_COLLECTION_VIEW_CELL_ID", path));
        cell->poster->setPixmap(images[path.item() % images.size()]);
        cell->title->setText(QStringLiteral("Title %1").arg(path.item() + 1));
        return cell;
    }
    QList<QPixmap> images;
};

struct Grid {
    Grid()
    {
        FlowLayout layout;
        layout.itemSize = {126, 202}; // a third of the width less spacing, 1.6 times as high
        layout.minimumLineSpacing = 2;
        layout.minimumInteritemSpacing = 2;
        view = std::make_unique<CollectionView>(layout);
        view->resize(390, 844);
        view->registerCell<PosterCell>("MOVIE_COLLECTION_VIEW_CELL_ID");
        view->setDataSource(&posters);
        view->show();
    }
    void step()
    {
        int y = view->contentOffset().y() + kFrameStep;
        if (y > view->contentSize().height() - view->viewport()->height())
            y = 0;
        view->setContentOffset({0, y});
    }
    void report(benchmark::State &state) const
    {
        state.counters["widgets_alive"] = double(view->findChildren<QWidget *>().size());
        state.counters["cells_alive"] = view->cellsAlive();
        state.counters["cells_created"] = view->cellsCreated();
        state.counters["frames"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
    Posters posters;
    std::unique_ptr<CollectionView> view;
};

/// Layout and cell reuse only: what scrolling costs before painting.
void BM_ScrollFrameLayout(benchmark::State &state)
{
    Grid grid;
    for (auto _ : state)
        grid.step();
    grid.report(state);
}
BENCHMARK(BM_ScrollFrameLayout);

/// A whole frame: move, reuse and paint the visible grid into an image.
void BM_ScrollFramePainted(benchmark::State &state)
{
    Grid grid;
    QImage frame(grid.view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.step();
        QPainter painter(&frame);
        grid.view->render(&painter);
    }
    grid.report(state);
}
BENCHMARK(BM_ScrollFramePainted);

/// Jumping far (scroll-to-top, fast flings): every visible cell changes rows at once.
void BM_ScrollJump(benchmark::State &state)
{
    Grid grid;
    int i = 0;
    for (auto _ : state) {
        const int y = (i++ * 7919) % std::max(1, grid.view->contentSize().height() - grid.view->viewport()->height());
        grid.view->setContentOffset({0, y});
    }
    grid.report(state);
}
BENCHMARK(BM_ScrollJump);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
