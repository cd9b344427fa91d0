// Texts of other viewers shown in a chat as typed: a message that carries markup naming a picture
// on the viewer's own disk shows its characters and draws no picture.

#include "details/support/DetailsScreenSandbox.h"

#include "core/network/ResponseModel.h"
#include "shell/navigation/ControllerType.h"
#include "social/messages/ChatMessageCell.h"
#include "social/messages/UserMessageViewController.h"
#include "support/ui/Markup.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

constexpr qint64 kViewer = 1;
constexpr qint64 kLayla = 2;

class ChatServiceTextTest : public test::DetailsScreenSandbox {};

TEST_F(ChatServiceTextTest, AMessageWithMarkupShowsAsTypedAndDrawsNoLocalPicture)
{
    test::MarkupProbe probe;
    ASSERT_TRUE(probe.ready());
    const QString typed = probe.text(QStringLiteral("A message"));
    signIn();
    DefaultsStore::standard().setValue(QStringLiteral("id"), kViewer);
    // Sent through the service's own interface, as anyone could.
    auto sent = test::requestAndWait<ResponseModel>(LumoDoruduEndpoint::sendMessage{kLayla, typed});
    ASSERT_TRUE(sent && sent->isSuccess());

    opener->navigate(ControllerType::userMessageViewController{kLayla, QStringLiteral("layla_h")});
    auto *chat = dynamic_cast<UserMessageViewController *>(nav->topViewController());
    ASSERT_NE(chat, nullptr);
    settle(0.1);
    ASSERT_TRUE(waitUntil([&] { return chat->viewModel.firstPageArrived(); }, 20000));
    settle();
    ui::TableView *table = chat->messagesCollectionView();
    const int last = table->numberOfSections() - 1;
    ASSERT_GE(last, 0);
    table->scrollToRow({last, 0}, ui::ScrollPosition::Bottom, false);
    settle(0.1);
    auto *bubble = qobject_cast<ChatMessageCell *>(table->cellForRow({last, 0}));
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->message());
    EXPECT_EQ(bubble->message()->kind.text, typed);
    EXPECT_EQ(test::MarkupProbe::picturePixels(bubble), 0) << "the local picture was drawn";
    tester.screenshot(QStringLiteral("chat-message-with-markup"));
}

} // namespace
} // namespace lumo
