// Texts of other viewers shown in the requests list as typed: a title request that carries markup
// naming a picture on the viewer's own disk shows its characters and draws no picture.

#include "requests/MainRequestViewController.h"
#include "requests/RequestRecords.h"
#include "requests/RequestTableViewCell.h"
#include "requests/RequestViewController.h"

#include "core/digest/Digest.h"
#include "shell/support/SandboxScreenFixture.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "support/Wait.h"
#include "support/ui/Markup.h"

namespace lumo {
namespace {

using test::waitUntil;

class RequestsServiceTextTest : public test::SandboxScreenFixture {};

TEST_F(RequestsServiceTextTest, ARequestWithMarkupShowsAsTypedAndDrawsNoLocalPicture)
{
    test::MarkupProbe probe;
    ASSERT_TRUE(probe.ready());
    const QString typed = probe.text(QStringLiteral("A title, please"));
    // Posted by one viewer through the service's own interface, as anyone could.
    ASSERT_TRUE(sandbox.signIn());
    const auto added = test::callAndWait<ResponseAddRequest>(LumoDoruduEndpoint::addRequest{QStringLiteral("tt0133093"), typed});
    ASSERT_TRUE(added && added->isSuccess());
    DefaultsStore::standard().setValue(QStringLiteral("auth"), QString()); // read by a guest

    auto *pager = new MainRequestViewController;
    nav->pushViewController(pager, false);
    settle();
    RequestViewController *publicPage = pager->viewControllers()[0];
    settle(1.0);
    ASSERT_TRUE(waitUntil([&] { return publicPage->requestTableView()->numberOfSections() > 0; }, 20000));
    settle();
    ui::TableView *table = publicPage->requestTableView();
    RequestTableViewCell *shown = nullptr;
    for (int s = 0; s < table->numberOfSections() && !shown; ++s) {
        auto *row = qobject_cast<RequestTableViewCell *>(table->cellForRow({s, 0}));
        if (row && row->bodyLabel()->text() == typed)
            shown = row;
    }
    ASSERT_NE(shown, nullptr) << "the request is listed with its text as typed";
    test::expectShownAsTyped(shown->bodyLabel(), typed);
    tester.screenshot(QStringLiteral("request-with-markup"));
}

} // namespace
} // namespace lumo
