#pragma once

// The profile screens' fixture: a phone window on the test clock and a local content service of
// its own (with the sample media when LUMO_SANDBOX_MEDIA names it), a signed-in viewer on request,
// and the ways to open a profile and read what the service was asked.

#include "social/profile/ProfileViewController.h"

#include "core/digest/Digest.h"
#include "core/user/LanguageManager.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/navigation/ControllerType.h"
#include "shell/support/ScreenFixture.h"
#include "shell/support/ShellSandbox.h"
#include "support/Wait.h"
#include "support/Prerequisite.h"

#include <QtCore/QJsonObject>

namespace lumo::test {

inline constexpr qint64 kViewer = 1;  // sandbox_viewer: follows layla_h and the team
inline constexpr qint64 kLayla = 2;   // followed by the viewer and nour_s; two posts
inline constexpr qint64 kKarwan = 3;  // followed by nobody; one post

struct LoginReply {
    std::optional<QString> auth;
    static LoginReply decode(json::Reader &r) { return {r.optional<QString>("auth")}; }
};

class ProfileScreenFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // With the sample media the pictures of people and posts show in the screenshots.
        media = sampleMediaFolder();
        ASSERT_TRUE(sandbox.process().start(media.isEmpty() ? QStringList() : QStringList{QStringLiteral("--media"), media}))
            << sandbox.process().output().toStdString();
        sandbox.pointClientAtService();
        qputenv("LUMO_PROBE_URL", (sandbox.base() + "probe").toUtf8());
    }
    void TearDown() override
    {
        useLanguage(QStringLiteral("en"));
        ScreenFixture::TearDown();
    }

    static void useLanguage(const QString &code)
    {
        Localization::shared().setLanguageCode(code);
        ui::applyInterfaceLanguage(code);
        LanguageManager::shared().languageType = languageTypeForCode(code);
    }

    void signIn()
    {
        std::optional<Result<LoginReply>> reply;
        NetworkEngine::request<LoginReply>(
            LumoDoruduEndpoint::login{QStringLiteral("07700000001"), passwordDigest(QStringLiteral("password1"))},
            [&](Result<LoginReply> r) { reply.emplace(std::move(r)); });
        ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
        ASSERT_TRUE(reply->isSuccess() && reply->value().auth);
        DefaultsStore::standard().setValue(QStringLiteral("auth"), *reply->value().auth);
        DefaultsStore::standard().setValue(QStringLiteral("id"), kViewer);
    }

    /// Opens the profile of `userId` the way every opener does and waits for its first page.
    ProfileViewController *openProfile(qint64 userId, bool waitForPage = true)
    {
        opener->navigate(ControllerType::socialProfile{userId});
        settle();
        auto *profile = qobject_cast<ProfileViewController *>(nav->topViewController());
        if (profile && waitForPage) {
            EXPECT_TRUE(loaded(profile));
        }
        return profile;
    }

    bool loaded(ProfileViewController *profile)
    {
        return waitUntil(
            [&] {
                tester.advance(0.01);
                return profile->profileInfoView()->isVisible();
            },
            20000);
    }

    QList<QJsonObject> requestsTo(const QString &route)
    {
        QList<QJsonObject> out;
        for (const QJsonValue &entry : sandbox.process().requestLog()) {
            if (entry.toObject().value(QStringLiteral("path")).toString().endsWith(route))
                out << entry.toObject().value(QStringLiteral("query")).toObject();
        }
        return out;
    }

    /// Waits until the head's picture and the grid's first post have arrived, for screenshots.
    bool picturesShown(ProfileViewController *profile)
    {
        if (media.isEmpty()) {
            // No pictures to wait for: by hand the check is passed over, in CI it fails.
            EXPECT_FALSE(prerequisitesRequired()) << "Missing prerequisite: " << kSampleMediaMissing;
            return !prerequisitesRequired();
        }
        return waitUntil(
            [&] {
                tester.advance(0.01);
                auto *cell = qobject_cast<SocialProfileCell *>(profile->collectionView()->cellForItem({0, 0}));
                // A video post has no picture of its own to show.
                const bool postShown = cell && cell->didReceivedSocialProfilePostViewModel
                                       && (cell->didReceivedSocialProfilePostViewModel->post.isVideo()
                                           || !cell->postImageView()->image().isNull());
                return !profile->profileInfoView()->profileImageView()->image().isNull() && postShown;
            },
            20000);
    }

    void control(const QJsonObject &items) { ASSERT_EQ(sandbox.process().control(items).status, 200); }

    ShellSandbox sandbox;
    QString media;
};

} // namespace lumo::test
