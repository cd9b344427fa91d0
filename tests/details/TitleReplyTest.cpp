// A title page whose reply is no title: refused by the service, or a record without the title's
// id. The page shows its error with Try Again, as for a failed request, never an empty title
// whose Play, Favourite, Report and Comments would act on title 0.
#include "shell/support/ScriptedScreenFixture.h"

#include "details/MovieDetailsViewController.h"
#include "details/views/HeaderViews.h"
#include "shell/navigation/ControllerType.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "support/Wait.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace lumo::test {
namespace {

constexpr const char *kTitleRoute = "/new_system/api/v1/getMovie";

class TitleReplyTest : public ScriptedScreenFixture {
protected:
    void SetUp() override
    {
        ScriptedScreenFixture::SetUp();
        // A released version: Play shows on a filled page.
        DefaultsStore::standard().setValue(QStringLiteral("beta"), false);
    }

    static QAbstractButton *tryAgainIn(QWidget *view)
    {
        auto *button = view->findChild<QAbstractButton *>(QStringLiteral("illustrationTryAgainButton"),
                                                          Qt::FindDirectChildrenOnly);
        return button && button->isVisible() ? button : nullptr;
    }
};

TEST_F(TitleReplyTest, AReplyThatIsNoTitleShowsThePagesErrorAndTryAgainLoadsTheTitle)
{
    const struct {
        const char *name;
        Reply reply;
    } cases[] = {
        {"refused", {200, jsonText("{'code':'error','message':'This title is not available.'}")}},
        {"refused with a record's fields and id", {200, jsonText("{'code':'error','message':'No.','id':5,'title':'Ghost','isSeries':0}")}},
        {"no title id", {200, jsonText("{'title':'Nameless','isSeries':0,'isFav':0}")}},
        {"failed request", {500, jsonText("{'code':'error','message':'Something went wrong.'}")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        api.on(QString::fromLatin1(kTitleRoute), c.reply);
        opener->navigate(ControllerType::MovieDetails{5});
        auto *details = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
        ASSERT_NE(details, nullptr);
        settle(); // the load gate's wait
        ASSERT_TRUE(waitUntil([&] { return tryAgainIn(details->view()) || details->playButton()->isVisible(); }));
        settle(0.1);
        EXPECT_NE(tryAgainIn(details->view()), nullptr) << "the page's error with Try Again";
        EXPECT_FALSE(details->playButton()->isVisible());
        EXPECT_FALSE(details->headerNavigationMovieDetailsView()->isVisible());
        EXPECT_FALSE(details->movieViewModel.movie.has_value());

        // Try Again asks once more; now the title comes.
        api.on(QString::fromLatin1(kTitleRoute), Reply{200, jsonText("{'id':5,'title':'Found Again','isSeries':0}")});
        QAbstractButton *retry = tryAgainIn(details->view());
        ASSERT_NE(retry, nullptr);
        QTest::mouseClick(retry, Qt::LeftButton);
        settle();
        ASSERT_TRUE(waitUntil([&] { return details->playButton()->isVisible(); }));
        EXPECT_EQ(details->movieViewModel.titleId(), 5);
        EXPECT_EQ(tester.find<QLabel>(QStringLiteral("movieTitleLabel"))->text(), QStringLiteral("Found Again"));
        EXPECT_EQ(tryAgainIn(details->view()), nullptr);

        nav->popToRootViewController(false);
        settle();
    }
}

} // namespace
} // namespace lumo::test
