#include "LabelCarousel.h"
#include "platform/queue/ManualScheduler.h"
#include "platform/ui/components/CarouselView.h"
#include "platform/ui/image/ImageReplies.h"
#include "platform/ui/image/ImageView.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "platform/ui/lists/ReusableCell.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>

#include <memory>

using namespace lumo::ui;
using lumo::test::waitUntil;

namespace {

/// The widgets in view, by item, with the text each one shows.
QHash<int, QPointer<QWidget>> visibleCells(const CarouselView &carousel)
{
    QHash<int, QPointer<QWidget>> cells;
    for (int index = 0; index < carousel.numberOfItems(); ++index) {
        if (QWidget *cell = carousel.cellForItem(index))
            cells.insert(index, cell);
    }
    return cells;
}

class CarouselReloadTest : public lumo::test::LabelCarousel {
protected:
    void SetUp() override
    {
        prefix = QStringLiteral("a");
        LabelCarousel::SetUp();
    }

    QString textOf(int index) const
    {
        auto *label = qobject_cast<QLabel *>(carousel.cellForItem(index));
        return label ? label->text() : QString();
    }
};

struct ReloadCase {
    const char *name;
    bool infinite;
    Qt::LayoutDirection direction;
};

class CarouselReloadKeepsWidgets : public CarouselReloadTest, public ::testing::WithParamInterface<ReloadCase> {};

} // namespace

TEST_P(CarouselReloadKeepsWidgets, EveryItemKeepsItsWidgetAndIsConfiguredAgain)
{
    carousel.setLayoutDirection(GetParam().direction);
    carousel.setInfinite(GetParam().infinite);
    carousel.setNumberOfItems(5);
    carousel.scrollToItem(1, false);
    const auto before = visibleCells(carousel);
    const int madeBefore = made;
    const QRect centreGeometry = carousel.cellForItem(1)->geometry();
    ASSERT_FALSE(before.isEmpty());

    prefix = QStringLiteral("b");
    carousel.reloadData();
    carousel.reloadData(); // the home screen reloads twice in a row

    EXPECT_EQ(made, madeBefore);
    EXPECT_EQ(carousel.currentIndex(), 1);
    const auto after = visibleCells(carousel);
    EXPECT_EQ(after.keys().size(), before.keys().size());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        ASSERT_TRUE(it.value()) << "item " << it.key() << " lost its widget";
        EXPECT_EQ(after.value(it.key()), it.value()) << "item " << it.key();
        EXPECT_FALSE(it.value()->isHidden()) << "item " << it.key();
        EXPECT_EQ(textOf(it.key()), QStringLiteral("b%1").arg(it.key())); // asked again, not left stale
    }
    EXPECT_EQ(carousel.cellForItem(1)->geometry(), centreGeometry);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CarouselReloadKeepsWidgets,
    ::testing::Values(ReloadCase{"Bounded", false, Qt::LeftToRight}, ReloadCase{"Endless", true, Qt::LeftToRight},
        ReloadCase{"EndlessRightToLeft", true, Qt::RightToLeft}),
    [](const ::testing::TestParamInfo<ReloadCase> &info) { return std::string(info.param.name); });

TEST_F(CarouselReloadTest, FewerItemsHideTheSurplusAndMoreItemsTakeItBack)
{
    carousel.setInfinite(true);
    carousel.setNumberOfItems(5);
    const int inView = carousel.cellCount();
    const int madeBefore = made;

    carousel.setNumberOfItems(1); // an endless carousel of one shows it in every place
    EXPECT_EQ(textOf(0), QStringLiteral("a0"));
    carousel.setNumberOfItems(0);
    EXPECT_EQ(carousel.cellForItem(0), nullptr);
    for (QWidget *child : carousel.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(child->isHidden());

    carousel.setNumberOfItems(5);
    EXPECT_EQ(made, madeBefore);
    EXPECT_EQ(carousel.cellCount(), inView);
    for (int index : {3, 4, 0, 1, 2})
        EXPECT_EQ(textOf(index), QStringLiteral("a%1").arg(index));
}

namespace {

/// A poster page in the style of the list cells: reuse clears the picture, the source sets it again.
class PosterPage : public ReusableCell {
public:
    explicit PosterPage(int *resets) : m_resets(resets) { poster = new ImageView(this); }
    void prepareForReuse() override
    {
        ReusableCell::prepareForReuse();
        ++*m_resets;
        poster->setImage(QImage());
    }
    ImageView *poster;

private:
    int *m_resets;
};

} // namespace

TEST(CarouselReloadImages, AReloadNeitherAbortsNorRepeatsTheDownloadsInFlight)
{
    QTemporaryDir cacheDir;
    lumo::test::ImageHost server;
    RemoteImageLoader::Options options;
    options.diskCacheDirectory = cacheDir.path();
    RemoteImageLoader loader(options);
    const auto address = [&](int index) { return server.url(QStringLiteral("/item%1.png?delay=400").arg(index)); };

    CarouselView carousel;
    carousel.resize(390, 220);
    carousel.setItemSize(QSize(300, 200));
    carousel.setInteritemSpacing(10);
    carousel.setInfinite(true); // as on the home screen: five pages in view, two of them on each side
    int made = 0;
    int resets = 0;
    carousel.setCellProvider([&](int index, QWidget *reusable) {
        auto *page = dynamic_cast<PosterPage *>(reusable);
        if (!page) {
            page = new PosterPage(&resets);
            ++made;
        }
        loader.setImage(page->poster, address(index));
        return page;
    });
    carousel.setNumberOfItems(5);
    ASSERT_EQ(made, 5);
    ASSERT_EQ(loader.downloadsInFlight(), 5);
    // Let every request reach the server, so an aborted one would have to be asked for again.
    const auto requested = [&] {
        int total = 0;
        for (int index = 0; index < 5; ++index)
            total += server.count(QStringLiteral("/item%1.png").arg(index));
        return total;
    };
    ASSERT_TRUE(waitUntil([&] { return requested() == 5; }));

    carousel.reloadData();
    EXPECT_EQ(made, 5);
    EXPECT_EQ(resets, 5);
    EXPECT_EQ(loader.downloadsInFlight(), 5);

    ASSERT_TRUE(waitUntil([&] {
        for (int index = 0; index < 5; ++index) {
            auto *page = static_cast<PosterPage *>(carousel.cellForItem(index));
            if (!page || page->poster->image().isNull())
                return false;
        }
        return true;
    }));
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(server.count(QStringLiteral("/item%1.png").arg(index)), 1) << "item " << index;
        auto *page = static_cast<PosterPage *>(carousel.cellForItem(index));
        EXPECT_EQ(page->poster->image().pixelColor(0, 0), lumo::test::itemColour(index)) << "item " << index;
    }
}
