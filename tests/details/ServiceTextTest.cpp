// Texts of other viewers shown on a title's comments as typed: a comment that carries markup
// naming a picture on the viewer's own disk shows its characters and draws no picture.

#include "details/support/DetailsScreenSandbox.h"

#include "details/CommentViewController.h"
#include "details/comments/CommentListViewModel.h"
#include "shell/navigation/ControllerType.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "support/ui/Markup.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

constexpr qint64 kTitle = 3;

class DetailsServiceTextTest : public test::DetailsScreenSandbox {};

TEST_F(DetailsServiceTextTest, ACommentWithMarkupShowsAsTypedAndDrawsNoLocalPicture)
{
    test::MarkupProbe probe;
    ASSERT_TRUE(probe.ready());
    const QString typed = probe.text(QStringLiteral("A comment"));
    // Posted by a viewer through the service's own interface, as anyone could.
    signIn();
    auto posted = test::requestAndWait<ResponseAddComment>(LumoDoruduEndpoint::addCommentOnMovie{kTitle, typed});
    ASSERT_TRUE(posted && posted->isSuccess());

    opener->navigate(ControllerType::comment{kTitle});
    auto *screen = dynamic_cast<CommentViewController *>(nav->topViewController());
    ASSERT_NE(screen, nullptr);
    settle();
    ASSERT_TRUE(waitUntil([&] { return screen->inputAccessoryView() != nullptr; }, 20000));
    settle();
    ui::TableView *table = screen->commentsTableView();
    CommentTableViewCell *shown = nullptr;
    for (int s = 0; s < table->numberOfSections() && !shown; ++s) {
        auto *cell = qobject_cast<CommentTableViewCell *>(table->cellForRow({s, 0}));
        if (cell && cell->bodyLabel->text() == typed)
            shown = cell;
    }
    ASSERT_NE(shown, nullptr) << "the comment is listed with its text as typed";
    test::expectShownAsTyped(shown->bodyLabel, typed);
    tester.screenshot(QStringLiteral("comment-with-markup"));
}

} // namespace
} // namespace lumo
