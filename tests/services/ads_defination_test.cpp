/*
 * Checks that the first AdsDefination to enter a world publishes the links, the screen setting and
 * the device values, and that a later copy leaves them untouched. The links and Instance are
 * static and so outlive a harness, which is why each test resets them both before it builds its
 * world and after its checks.
 */
#include "services/ads_defination.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/game_object.h"
#include "tests/support/harness.h"

namespace {

TEST(AdsDefination, SetsUpLinksAndScreenOnceAndKeepsTheFirstCopy) {
    AdsDefination::ResetForTests();
    harness::Harness h;
    h.world().device().SetApplicationIdentifier("com.example.rescue");
    // Numbers the copies as they are built: the one in "First" carries links ending in /1, the one
    // in "Next" /2. A link that still ends in /1 after the second load therefore shows which copy
    // won.
    int built = 0;
    for (const char* scene : {"First", "Next"})
        h.world().scenes().Register(scene, [&built](engine::World& w) {
            auto& d = w.CreateObject("AdsDefination").AddComponent<AdsDefination>();
            d.moreGamesLink = "https://games.example/" + std::to_string(++built);
            d.privacyPolicyLink = "https://privacy.example/" + std::to_string(built);
        });
    ASSERT_TRUE(h.Load("First"));
    AdsDefination* first = AdsDefination::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(h.world().device().keepScreenAwake());
    EXPECT_EQ(AdsDefination::more_games, "https://games.example/1");
    EXPECT_EQ(AdsDefination::privacy_policy, "https://privacy.example/1");
    EXPECT_EQ(AdsDefination::rates_us, "market://details?id=com.example.rescue");
    EXPECT_EQ(first->systemMemorySize, h.world().device().systemMemorySizeMb());
    EXPECT_TRUE(first->analyticsInitialised());

    h.world().LoadScene("Next");
    // The survivor is compared and counted only after two more frames, not straight after the load
    // call.
    h.Frames(2);
    EXPECT_EQ(AdsDefination::Instance.get(), first);
    EXPECT_EQ(h.world().FindComponents<AdsDefination>().size(), 1u);
    EXPECT_EQ(AdsDefination::more_games, "https://games.example/1");  // the copy changed nothing
    AdsDefination::ResetForTests();
}

TEST(AdsDefination, DefaultLinksComeFromTheGameConfiguration) {
    AdsDefination::ResetForTests();
    harness::Harness h;
    h.world().CreateObject("AdsDefination").AddComponent<AdsDefination>();
    EXPECT_EQ(AdsDefination::more_games, game_links::kMoreGames);
    EXPECT_EQ(AdsDefination::privacy_policy, game_links::kPrivacyPolicy);
    AdsDefination::ResetForTests();
}

}  // namespace
