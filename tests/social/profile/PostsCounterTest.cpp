// The profile's "Posts" counter reads the service's count of the user's posts, not the posts
// loaded so far.
#include "social/profile/SocialProfileView.h"
#include "social/profile/SocialProfileViewModel.h"

#include "core/json/JsonDecode.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace lumo {
namespace {

QString shown(const QLabel *label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText().simplified();
}

/// A profile page with `loaded` posts and, when given, the service's count of them all.
Profile page(int loaded, std::optional<int> count)
{
    QJsonArray posts;
    for (int i = 1; i <= loaded; ++i)
        posts.append(QJsonObject{{"s_id", i}});
    QJsonObject profile{{"id", 2}, {"posts", QJsonObject{{"data", posts}}}};
    if (count)
        profile.insert("posts_count", *count);
    return *json::decode<Profile>(QJsonDocument(profile).toJson(QJsonDocument::Compact));
}

TEST(ProfilePostsCounter, ShowsTheServicesCountAndOnlyWithoutOneThePostsLoaded)
{
    struct Case { int loaded; std::optional<int> count; const char *text; };
    const Case cases[] = {
        {10, 30, "30 Posts"}, // the first page of a user with 30 posts
        {0, 0, "0 Posts"},
        {3, std::nullopt, "3 Posts"}, // a reply without the count
        {2, -4, "0 Posts"},           // never below nothing
    };
    for (const Case &c : cases) {
        auto vm = std::make_shared<SocialProfileViewModel>(2);
        vm->applyPage(page(c.loaded, c.count), 1);
        ASSERT_EQ(vm->arrayOfPosts().size(), size_t(c.loaded));
        SocialProfileView view;
        view.socialProfileViewModelType = vm;
        view.configure();
        EXPECT_EQ(shown(view.postsLabel()), QString::fromLatin1(c.text)) << c.loaded;
    }
}

} // namespace
} // namespace lumo
