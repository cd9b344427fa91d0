// Scrolling the catalogue's paged poster grid with 5,000 titles: milliseconds per painted frame
// and how many poster cells exist while doing it.

#include "browse/grid/PosterGrid.h"
#include "browse/grid/TitleCellViewModel.h"
#include "catalogue/Section.h"
#include "platform/ui/lists/CollectionView.h"
#include "shell/helpers/CellIdentifiers.h"

#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <vector>

using namespace lumo;

namespace {

constexpr int kTitles = 5000;
/// Pixels per frame: a quick fling on a phone.
constexpr int kFrameStep = 40;

class Cell final : public TitleCellViewModel<Section::SectionData::SectionDataDetails> {
public:
    explicit Cell(Section::SectionData::SectionDataDetails d) : data(std::move(d)) {}
    Section::SectionData::SectionDataDetails data;

protected:
    const Section::SectionData::SectionDataDetails &record() const override { return data; }
};

/// Titles with a labelled category every other one, some favourites, and no poster address, so
/// the figures measure the grid and its cells rather than the network.
class Titles final : public PosterGridSource {
public:
    Titles()
    {
        for (int i = 0; i < kTitles; ++i) {
            Section::SectionData::SectionDataDetails t;
            t.id = i + 1;
            t.isFav = i % 7 == 0 ? 1 : 0;
            if (i % 2 == 0) {
                Section::SectionData::SectionDataDetails::Category c;
                c.has_label = 1;
                c.label = QStringLiteral("HD");
                t.category = c;
            }
            titles.push_back(std::move(t));
        }
    }
    int numberOfTitles() const override { return int(titles.size()); }
    std::shared_ptr<const MovieCellProtocol> cellViewModel(int index) const override
    {
        return cellModelAt<Cell>(titles, index);
    }
    std::vector<Section::SectionData::SectionDataDetails> titles;
};

struct Screen {
    Screen() : grid(QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID))
    {
        host.resize(390, 844);
        grid.place(&host, [](const QWidget *h) { return h->rect().adjusted(12, 64, -12, -12); });
        grid.reload(&titles, true);
        host.show();
        QCoreApplication::processEvents();
    }
    ui::CollectionView *view() const { return grid.collectionView(); }
    void step()
    {
        int y = view()->contentOffset().y() + kFrameStep;
        if (y > view()->contentSize().height() - view()->viewport()->height())
            y = 0;
        view()->setContentOffset({0, y});
    }
    void report(benchmark::State &state) const
    {
        state.counters["cells_alive"] = view()->cellsAlive();
        state.counters["cells_created"] = view()->cellsCreated();
        state.counters["widgets_alive"] = double(host.findChildren<QWidget *>().size());
    }
    Titles titles;
    QWidget host;
    PosterGrid grid;
};

/// A whole frame: move by a fling step, reuse the poster cells and paint the grid.
void BM_PosterGridFramePainted(benchmark::State &state)
{
    Screen screen;
    QImage frame(screen.host.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        screen.step();
        QPainter painter(&frame);
        screen.host.render(&painter);
    }
    screen.report(state);
}
BENCHMARK(BM_PosterGridFramePainted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
