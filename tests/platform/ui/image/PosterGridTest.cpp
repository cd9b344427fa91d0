#include "platform/ui/image/ImageReplies.h"

#include "platform/queue/ManualScheduler.h"
#include "platform/ui/image/ImageView.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "platform/ui/lists/CollectionView.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace lumo::ui;
using lumo::test::ScriptedService;

namespace {

class PosterCell : public CollectionViewCell {
public:
    PosterCell()
    {
        poster = new ImageView(this);
        poster->setContentMode(ImageView::ContentMode::ScaleToFill);
    }
    void resizeEvent(QResizeEvent *) override { poster->setGeometry(rect()); }

    ImageView *poster;
    int row = -1;
};

/// A poster grid whose even rows load slowly, so cells are reused while their earlier row's
/// poster is still on its way.
class PosterGrid : public CollectionViewDataSource {
public:
    PosterGrid(RemoteImageLoader &loader, ScriptedService &server) : m_loader(loader), m_server(server) {}

    int numberOfItems(CollectionView *, int) override { return 300; }
    CollectionViewCell *cellForItem(CollectionView *collection, const IndexPath &path) override
    {
        auto *cell = static_cast<PosterCell *>(collection->dequeueReusableCell(QStringLiteral("POSTER"), path));
        cell->row = path.item();
        const QString address = QStringLiteral("/item%1.png?delay=%2").arg(path.item()).arg(path.item() % 2 ? 0 : 250);
        m_loader.setImage(cell->poster, m_server.url(address), placeholder);
        return cell;
    }

    QImage placeholder = lumo::test::solidImage(Qt::gray);

private:
    RemoteImageLoader &m_loader;
    ScriptedService &m_server;
};

} // namespace

TEST(PosterGrid, ScrolledCellsOnlyEverShowTheirOwnRowsPoster)
{
    lumo::ManualScheduler clock;
    QTemporaryDir cacheDir;
    lumo::test::ImageHost server;
    RemoteImageLoader::Options options;
    options.diskCacheDirectory = cacheDir.path();
    RemoteImageLoader loader(options);
    PosterGrid grid(loader, server);

    FlowLayout layout;
    layout.itemSize = QSize(126, 201);
    layout.minimumLineSpacing = 2;
    layout.minimumInteritemSpacing = 2;
    CollectionView collection(layout);
    collection.registerCell<PosterCell>(QStringLiteral("POSTER"));
    collection.setDataSource(&grid);
    collection.resize(390, 844);
    collection.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&collection));
    collection.reloadData();

    int wrong = 0;
    int checked = 0;
    auto check = [&] {
        for (ReusableCell *reusable : collection.visibleCells()) {
            auto *cell = static_cast<PosterCell *>(reusable);
            const QImage shown = cell->poster->image();
            ++checked;
            if (shown.isNull() || shown.pixelColor(0, 0) == QColor(Qt::gray))
                continue; // placeholder while its own poster loads
            if (shown.pixelColor(0, 0) != lumo::test::itemColour(cell->row))
                ++wrong;
        }
    };

    // Scroll a screen at a time, faster than the slow posters arrive, then back up a little.
    for (int step = 1; step <= 6; ++step) {
        collection.setContentOffset(QPoint(0, step * 600));
        lumo::test::waitUntil([] { return false; }, 40);
        check();
    }
    collection.setContentOffset(QPoint(0, 5 * 600 - 300));
    ASSERT_TRUE(lumo::test::waitUntil([&] {
        check();
        return loader.downloadsInFlight() == 0;
    }, 10000));
    lumo::test::drainEvents();
    check();
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(checked, 50);

    // In the end every visible cell shows exactly its own poster.
    for (ReusableCell *reusable : collection.visibleCells()) {
        auto *cell = static_cast<PosterCell *>(reusable);
        ASSERT_FALSE(cell->poster->image().isNull());
        EXPECT_EQ(cell->poster->image().pixelColor(0, 0), lumo::test::itemColour(cell->row)) << "row " << cell->row;
    }
}
