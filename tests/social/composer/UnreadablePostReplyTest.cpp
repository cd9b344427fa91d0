// A post the service answers 200 with a body that says nothing of it (an error page, no body, a
// "code" that is no text): the composer tells the failure and keeps the text and the media.
#include "social/composer/ComposerFixture.h"

#include "core/network/NetworkError.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "social/composer/AddSocialWallViewController.h"
#include "social/composer/PostTextView.h"
#include "support/ScriptedService.h"
#include "support/Wait.h"
#include "support/ui/Alerts.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::Reply;
using test::waitUntil;

// The fixture supplies the scripted api, navigation, the tester and the wallUpdates counter used
// below.
class UnreadablePostReplyTest : public test::ComposerFixture {};

TEST_F(UnreadablePostReplyTest, TheComposerTellsTheFailureAndKeepsThePost)
{
    // Each reply is a 200 whose body cannot be read as a post reply; every one must end in the
    // same failure.
    const Reply replies[] = {
        {200, "<html><body>Service Unavailable</body></html>", "text/html"},
        {200, ""},
        {200, R"({"code":0,"message":"Added"})"},
    };
    for (const Reply &reply : replies) {
        SCOPED_TRACE(reply.body.toStdString());
        // Each round scripts the next reply before a fresh composer is opened.
        api.on(QStringLiteral("/new_system/api/v1/addSocialPost"), reply);
        opener->navigate(ControllerType::addSocialWall{});
        QPointer<AddSocialWallViewController> composer =
            qobject_cast<AddSocialWallViewController *>(nav->topViewController());
        ASSERT_NE(composer, nullptr);
        settle();
        // The media button must leave a picked file, which is remembered to check that the failure
        // keeps it.
        ASSERT_TRUE(tester.tap(QStringLiteral("addImagePost")));
        settle(0.1);
        ASSERT_TRUE(composer->mediaToBeUpload.has_value());
        const QString picked = composer->mediaToBeUpload->mediaFile;
        ASSERT_TRUE(tester.type(QStringLiteral("growingTextField"), QStringLiteral("Still mine")));
        ASSERT_TRUE(tester.tap(QStringLiteral("addPostButton")));
        // The wait ends when the upload stops or the composer goes, and the checks after it tell
        // the two apart.
        ASSERT_TRUE(waitUntil([&] {
            tester.advance(0.05);
            return !composer || !composer->isUploading();
        }, 30000));
        settle();

        ASSERT_TRUE(composer) << "the composer stays";
        EXPECT_EQ(nav->topViewController(), composer.data());
        // The back button is shown again once the upload has ended.
        EXPECT_FALSE(composer->hidesBackButton());
        EXPECT_EQ(composer->growingTextField()->toPlainText(), QStringLiteral("Still mine"));
        ASSERT_TRUE(composer->mediaToBeUpload.has_value());
        EXPECT_EQ(composer->mediaToBeUpload->mediaFile, picked);
        EXPECT_TRUE(composer->addPostBottomBarView->addPostButton->isEnabled());
        EXPECT_EQ(wallUpdates, 0) << "the wall is not told of a post";
        const auto alerts = test::presentedAlerts(window.get());
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first()->title(), QStringLiteral("Error"));
        // The alert shows the raw value of the decode error, whatever body came back.
        EXPECT_EQ(alerts.first()->message(), rawValue(NetworkError::faieldDecode));
        test::tapAlertButton(tester, alerts.first(), 0);
        // Popping to root without animation discards the composer, so the next round starts clean.
        nav->popToRootViewController(false);
        settle();
    }
    // Each of the three replies was requested exactly once.
    EXPECT_EQ(api.count(QStringLiteral("/new_system/api/v1/addSocialPost")), 3);
}

} // namespace
} // namespace lumo
