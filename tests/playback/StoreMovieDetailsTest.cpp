// Resume positions in the object store.
#include "playback/model/StoreMovieDetails.h"
#include "support/ScopedObjectStore.h"

#include <QtCore/QTemporaryFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lumo;

namespace {

TEST(StoreMovieDetailsTest, KeysNeverMergeTwoTitles)
{
    const struct {
        const char *name;
        QString url;
        bool offline;
        QString title;
        QString key;
    } cases[] = {
        {"streaming, title known", QStringLiteral("http://cdn-1.example/a-720.mp4"), false, QStringLiteral("title:4"),
         QStringLiteral("title:4")},
        // A host with "-" used to cut every address of it down to "http://cdn".
        {"streaming, unknown title", QStringLiteral("http://cdn-1.example/a.mp4"), false, {},
         QStringLiteral("http://cdn-1.example/a.mp4")},
        {"offline file url", QStringLiteral("file:///data/docs/3F2A.mp4"), true, QStringLiteral("title:4"),
         QStringLiteral("3F2A.mp4")},
        {"offline bare path", QStringLiteral("/data/docs/3F2A.mp4"), true, {}, QStringLiteral("3F2A.mp4")},
        {"offline, not an address", QStringLiteral("http://[::1"), true, {}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoreMovieDetails::positionKey(c.url, c.offline, c.title), c.key);
    }
}

TEST(StoreMovieDetailsTest, SavesUpdateOneRecordPerMediaAndFindReadsIt)
{
    test::ScopedObjectStore objects;
    const QString a = QStringLiteral("http://cdn-1.example/a-240.mp4"), b = QStringLiteral("http://cdn-1.example/b-240.mp4");
    EXPECT_FALSE(StoreMovieDetails::findPosition(a, false));
    EXPECT_FALSE(StoreMovieDetails::savePosition(a, false, 12.5));
    EXPECT_FALSE(StoreMovieDetails::savePosition(a, false, 40.25));
    EXPECT_FALSE(StoreMovieDetails::savePosition(b, false, 3));
    // Every quality of one title shares its position.
    EXPECT_FALSE(StoreMovieDetails::savePosition(QStringLiteral("http://x/a-480.mp4"), false, 7, QStringLiteral("title:1")));
    EXPECT_DOUBLE_EQ(StoreMovieDetails::findPosition(QStringLiteral("http://x/a-240.mp4"), false, QStringLiteral("title:1"))->duration, 7);

    EXPECT_DOUBLE_EQ(StoreMovieDetails::findPosition(a, false)->duration, 40.25);
    EXPECT_DOUBLE_EQ(StoreMovieDetails::findPosition(b, false)->duration, 3);
    EXPECT_EQ(objects.store().count<StoreMovieDetails>(), 3);
}

TEST(StoreMovieDetailsTest, PositionsThatAreNotTimesAreNotStored)
{
    test::ScopedObjectStore objects;
    const QString url = QStringLiteral("http://h/a.mp4");
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0})
        EXPECT_FALSE(StoreMovieDetails::savePosition(url, false, bad));
    EXPECT_FALSE(StoreMovieDetails::savePosition(QStringLiteral("http://[::1"), true, 5));
    EXPECT_EQ(objects.store().count<StoreMovieDetails>(), 0);
}

TEST(StoreMovieDetailsTest, AFailedWriteIsReportedNotFatal)
{
    test::ScopedObjectStore objects;
    // A store file below a plain file cannot be made, whoever runs the test.
    QTemporaryFile blocker;
    ASSERT_TRUE(blocker.open());
    db::ObjectStore broken(blocker.fileName() + QStringLiteral("/objects.sqlite"));
    db::installSharedObjectStore(&broken);
    const std::optional<QString> error = StoreMovieDetails::savePosition(QStringLiteral("http://h/a.mp4"), false, 9);
    EXPECT_FALSE(StoreMovieDetails::findPosition(QStringLiteral("http://h/a.mp4"), false));
    db::installSharedObjectStore(&objects.store());
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
}

} // namespace
