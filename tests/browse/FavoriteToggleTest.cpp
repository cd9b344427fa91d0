// The favourite star's request and its reading of the reply, against scripted replies.
#include "support/ScriptedService.h"

#include "browse/cells/FavoriteToggle.h"
#include "platform/store/DefaultsStore.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lumo;
using namespace lumo::test;

namespace {

struct ToggleCase {
    const char *name;
    bool isFavorite;
    int status;
    QByteArray body;
    const char *expectedPath;
    std::optional<bool> accepted; // the new flag reported, or nothing
};

class FavoriteToggleTest : public ::testing::TestWithParam<ToggleCase> {
protected:
    void SetUp() override
    {
        DefaultsStore::install(&store);
        store.setValue(QStringLiteral("host"), api.base());
        store.setValue(QStringLiteral("auth"), QStringLiteral("token"));
    }
    void TearDown() override { DefaultsStore::install(nullptr); }
    MemoryDefaultsStore store;
    ScriptedService api;
};

TEST_P(FavoriteToggleTest, OnlyCodeDoneFlipsTheFlag)
{
    const ToggleCase &c = GetParam();
    api.on("/new_system/api/v1/*", ScriptedService::Reply{c.status, c.body});
    QObject host;
    std::optional<bool> flag;
    FavoriteToggle::send(42, c.isFavorite, &host, [&](bool f) { flag = f; });
    ASSERT_TRUE(waitUntil([&] { return api.requests().size() == 1; }));
    waitUntil([&] { return flag.has_value(); }, c.accepted ? 5000 : 300);
    EXPECT_EQ(flag, c.accepted);
    const auto &r = api.requests().at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, QString::fromLatin1(c.expectedPath));
    EXPECT_EQ(r.query.queryItemValue("movie_id"), "42");
}

INSTANTIATE_TEST_SUITE_P(Replies, FavoriteToggleTest,
    ::testing::Values(
        ToggleCase{"AddAccepted", false, 200, jsonText("{'code':'done'}"), "/new_system/api/v1/addFavorite", true},
        ToggleCase{"RemoveAccepted", true, 200, jsonText("{'code':'done'}"), "/new_system/api/v1/delFavorite", false},
        ToggleCase{"OtherLetterCase", false, 200, jsonText("{'code':'Done'}"), "/new_system/api/v1/addFavorite", std::nullopt},
        ToggleCase{"NoCode", false, 200, jsonText("{'message':'done'}"), "/new_system/api/v1/addFavorite", std::nullopt},
        ToggleCase{"Refused", false, 401, jsonText("{'message':'Unauthenticated.'}"), "/new_system/api/v1/addFavorite", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FavoriteToggleHost, AReplyForAHostThatIsGoneReachesNobody)
{
    MemoryDefaultsStore store;
    DefaultsStore::install(&store);
    ScriptedService api;
    store.setValue(QStringLiteral("host"), api.base());
    api.on("/new_system/api/v1/*", ScriptedService::Reply{200, jsonText("{'code':'done'}")});
    auto host = std::make_unique<QObject>();
    bool called = false;
    FavoriteToggle::send(1, false, host.get(), [&](bool) { called = true; });
    host.reset();
    ASSERT_TRUE(waitUntil([&] { return api.requests().size() == 1; }));
    waitUntil([] { return false; }, 200);
    EXPECT_FALSE(called);
    DefaultsStore::install(nullptr);
}

} // namespace
