// The post card on its own: what a post shows, what a reused card rewrites, and where its taps go.
#include "social/wall/SocialWallListCell.h"

#include "core/support/ScopedDefaults.h"
#include "platform/store/DefaultsStore.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace lumo {
namespace {

/// Records what the card tells the screen.
class Recorder : public QObject, public SocialWallListViewDelegate, public ProfileImageDelegate {
public:
    // The names of the calls received, in order, plus the source widget of the last menu tap and
    // the post of the last call.
    QStringList calls;
    QWidget *menuSource = nullptr;
    SocialWallViewModelPtr last;

    void didTapLike(const SocialWallViewModelPtr &vm) override { record("like", vm); }
    void didTapComment(const SocialWallViewModelPtr &vm) override { record("comment", vm); }
    void didTapPlayVideo(const SocialWallViewModelPtr &vm) override { record("play", vm); }
    void didTapImage(const SocialWallViewModelPtr &vm) override { record("image", vm); }
    void didTapMenu(const SocialWallViewModelPtr &vm, QWidget *source) override
    {
        menuSource = source;
        record("menu", vm);
    }
    // A profile tap carries only the user id, so the id is written into the recorded name.
    void didTapProfileImage(qint64 userId) override { calls << QStringLiteral("profile %1").arg(userId); }

private:
    void record(const char *what, const SocialWallViewModelPtr &vm)
    {
        calls << QLatin1String(what);
        last = vm;
    }
};

// Wraps one post in a "data" array and decodes it as a SocialWall page. If decoding fails, the
// check records a failure and an empty post is used instead.
SocialWallViewModelPtr post(const QJsonObject &object)
{
    auto page = json::decode<SocialWall>(QJsonDocument(QJsonObject{{"data", QJsonArray{object}}}).toJson());
    EXPECT_TRUE(page && page->data && page->data->size() == 1);
    return SocialWallViewModel::make(page && page->data ? page->data->front() : SocialWall::SocialWallData{});
}

// Makes count comment objects with ids 0 to count-1, so a post has that many comments.
QJsonArray comments(int count)
{
    QJsonArray out;
    for (int i = 0; i < count; ++i)
        out.append(QJsonObject{{"sc_id", i}});
    return out;
}

class WallCellTest : public ::testing::Test {
protected:
    // The cell is shown at 360×500 so its layout is done, and both delegates point at the
    // recorder.
    void SetUp() override
    {
        cell.resize(360, 500);
        cell.show();
        cell.delegate = WeakDelegate<SocialWallListViewDelegate>::of(&recorder);
        cell.profileImageDelegate = WeakDelegate<ProfileImageDelegate>::of(&recorder);
    }
    // Logging out writes an empty token in place of "token".
    void signIn(bool in) { DefaultsStore::standard().setValue(QStringLiteral("auth"), in ? QStringLiteral("token") : QString()); }

    // Declared first, so it is built before the cell and destroyed after it.
    test::ScopedDefaults defaults;
    Recorder recorder;
    SocialWallListCell cell;
};

TEST_F(WallCellTest, ShowsThePostAndARewriteLeavesNothingOfTheLastOne)
{
    signIn(true);
    // The same count of 1000 shows differently: likes in plain decimal, comments shortened to
    // "1.00K".
    cell.setDidReceivedSocialWallViewModel(post({{"s_id", 1}, {"s_type", "video"}, {"s_body", "Clip"}, {"s_liked", 1},
                                                 {"s_likes", 1000}, {"comments", comments(1000)},
                                                 {"user", QJsonObject{{"id", 7}, {"nicename", "Sara"}}}}));
    EXPECT_EQ(cell.userNameLabel()->text(), "Sara");
    EXPECT_EQ(cell.bodyLabel()->text(), "Clip");
    EXPECT_EQ(cell.likeLabel()->text(), "1000 Likes") << "likes in plain decimal";
    EXPECT_EQ(cell.commentLabel()->text(), "1.00K Comments");
    EXPECT_EQ(cell.dateLabel()->text(), "just now") << "no time reads as now";
    EXPECT_TRUE(cell.playButton()->isVisible());
    EXPECT_TRUE(cell.menuButton()->isVisible());
    EXPECT_EQ(cell.likeImageName(), "fillHeart");
    // The picture is 350 high, and the 50×50 play button is centred on it.
    EXPECT_EQ(cell.imageViewBody()->height(), 350);
    const QRect play = cell.playButton()->geometry();
    EXPECT_EQ(play.size(), QSize(50, 50));
    EXPECT_EQ(play.center(), cell.imageViewBody()->geometry().center());

    // Logged out, a reused card: no menu, the heart left as it was, no play button.
    signIn(false);
    cell.prepareForReuse();
    cell.setDidReceivedSocialWallViewModel(post({{"s_id", 2}, {"s_type", "Video"}, {"s_likes", 3}}));
    EXPECT_EQ(cell.userNameLabel()->text(), "");
    EXPECT_EQ(cell.bodyLabel()->text(), "");
    EXPECT_EQ(cell.likeLabel()->text(), "3 Likes");
    EXPECT_EQ(cell.commentLabel()->text(), "0 Comments");
    EXPECT_FALSE(cell.playButton()->isVisible()) << "only the exact word marks a video";
    EXPECT_FALSE(cell.menuButton()->isVisible());
    // This post has no s_liked, so the card keeps the heart it showed before.
    EXPECT_EQ(cell.likeImageName(), "fillHeart");

    signIn(true);
    // s_liked 0 switches the heart back to its outline.
    cell.setDidReceivedSocialWallViewModel(post({{"s_id", 3}, {"s_liked", 0}}));
    EXPECT_EQ(cell.likeImageName(), "heart");
    EXPECT_EQ(cell.likeLabel()->text(), "0 Likes");

    // Text-only posts keep the full media height; a text makes the card taller.
    const int bare = SocialWallListCell::heightFor(*post({{"s_id", 4}}), 360);
    const int texted = SocialWallListCell::heightFor(*post({{"s_id", 4}, {"s_body", "Hello\nthere\nagain"}}), 360);
    EXPECT_GE(bare, 350 + 45);
    EXPECT_GT(texted, bare + 14);
}

TEST_F(WallCellTest, EveryTapReachesItsOperationWithThePost)
{
    signIn(true);
    const SocialWallViewModelPtr video = post({{"s_id", 5}, {"s_type", "video"}, {"s_content", "https://cdn/v.mp4"}});
    cell.setDidReceivedSocialWallViewModel(video);
    // Each tap has a widget, a point in that widget's coordinates and the call expected from it.
    struct Tap { QWidget *target; QPoint at; const char *call; };
    const Tap taps[] = {
        {cell.playButton(), {25, 25}, "play"},
        {cell.imageViewBody(), {5, 5}, "image"}, // a video's picture outside its play button
        {cell.likeButton(), {12, 12}, "like"},
        {cell.likeLabel(), {5, 5}, "like"},
        {cell.commentButton(), {12, 12}, "comment"},
        {cell.commentLabel(), {5, 5}, "comment"},
        {cell.menuButton(), {10, 10}, "menu"},
        {cell.profileImageView(), {5, 5}, "profile 0"}, // a post without author opens profile 0
    };
    for (const Tap &tap : taps) {
        // Both records are cleared before each tap, so each one is checked on its own.
        recorder.calls.clear();
        recorder.last.reset();
        QTest::mouseClick(tap.target, Qt::LeftButton, Qt::NoModifier, tap.at);
        EXPECT_EQ(recorder.calls, QStringList({QLatin1String(tap.call)})) << tap.call;
        // Profile taps pass a user id rather than the post, so the post is compared only for the
        // other taps.
        if (!QLatin1String(tap.call).startsWith(QLatin1String("profile"))) {
            EXPECT_EQ(recorder.last, video) << tap.call;
        }
    }
    EXPECT_EQ(recorder.menuSource, cell.menuButton());

    // Without a post, or once the screen is gone, taps do nothing.
    SocialWallListCell empty;
    empty.resize(360, 500);
    empty.delegate = WeakDelegate<SocialWallListViewDelegate>::of(&recorder);
    recorder.calls.clear();
    empty.handleLike();
    empty.handleTapProfileImage();
    EXPECT_TRUE(recorder.calls.isEmpty());
    {
        // The recorder is destroyed at the end of this block, so the weak delegate no longer
        // reaches it and the like below records nothing.
        Recorder gone;
        cell.delegate = WeakDelegate<SocialWallListViewDelegate>::of(&gone);
    }
    cell.handleLike();
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST(WallDataSource, OneSectionPerPostWithGapsAndNoneWhenEmpty)
{
    test::ScopedDefaults defaults;
    // The pointer is guarded so releaseList can be given the table at the end of the test.
    QPointer<ui::TableView> table(makeTableView<SocialWallListCell>(QString::fromLatin1(cellid::SOCIAL_WALL_LIST_CELL),
                                                                    AppColor::clear));
    table->resize(360, 700);
    SocialWallListDataSource source;
    table->setDataSource(&source);
    table->setDelegate(&source);
    table->reloadData();
    // With no posts there are no sections at all.
    EXPECT_EQ(table->numberOfSections(), 0);

    source.arrayOfSocialWallData = {post({{"s_id", 1}, {"s_body", "first"}}), post({{"s_id", 2}, {"s_body", "second"}})};
    table->reloadData();
    table->layoutIfNeeded();
    // Each post gets its own section with one row, and a 10-high header keeps a gap between posts.
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRows(1), 1);
    EXPECT_EQ(source.heightForHeader(table, 0), 10);
    auto *second = qobject_cast<SocialWallListCell *>(table->cellForRow({1, 0}));
    ASSERT_NE(second, nullptr);
    // The cell holds the very post object the list holds.
    EXPECT_EQ(second->didReceivedSocialWallViewModel(), source.arrayOfSocialWallData[1]) << "the list's own instance";
    EXPECT_EQ(second->bodyLabel()->text(), "second");
    releaseList(table);
}

} // namespace
} // namespace lumo
