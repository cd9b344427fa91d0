// The service's own words in the error overlay shown as typed: a refusal whose message carries
// markup naming a picture on the viewer's own disk shows its characters and draws no picture.

#include "account/login/LoginViewController.h"
#include "account/support/AccountFixture.h"
#include "shell/navigation/ControllerType.h"
#include "shell/router/ScreenRouter.h"
#include "support/ui/Markup.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtWidgets/QLabel>

namespace lumo {
namespace {

class AccountServiceTextTest : public test::AccountFixture {};

TEST_F(AccountServiceTextTest, ARefusalWithMarkupShowsAsTypedInTheErrorOverlayAndDrawsNoLocalPicture)
{
    test::MarkupProbe probe;
    ASSERT_TRUE(probe.ready());
    const QString message = probe.text(QStringLiteral("Refused"));
    ASSERT_EQ(sandbox.process().control(QJsonObject{{"refuse", QJsonArray{"login"}}, {"refuse_message", message}}).status,
              200);
    auto *login = dynamic_cast<LoginViewController *>(ScreenRouter::navigate(opener, ControllerType::login{}));
    ASSERT_NE(login, nullptr);
    settle();
    ASSERT_TRUE(tester.type(QStringLiteral("phoneNumberTextField"), test::kPhone));
    ASSERT_TRUE(tester.type(QStringLiteral("passwordTextField"), test::kPassword));
    ASSERT_TRUE(tester.tap(QStringLiteral("accountButton")));
    ASSERT_TRUE(waitForOutcome(login));
    EXPECT_EQ(login->hud->indicator(), ui::ProgressOverlay::Indicator::Error);
    EXPECT_EQ(login->hud->detailText(), message);
    test::expectShownAsTyped(login->hud->findChild<QLabel *>(QStringLiteral("progressOverlayDetail")), message);
    tester.screenshot(QStringLiteral("error-overlay-with-markup"));
    EXPECT_TRUE(UserManager::shared().auth().isEmpty());
}

} // namespace
} // namespace lumo
