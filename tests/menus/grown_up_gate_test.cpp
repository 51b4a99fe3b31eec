#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "engine/device.h"
#include "engine/settings.h"
#include "menus/grown_up_gate.h"
#include "menus/menu_links.h"
#include "services/game_links.h"
#include "tests/menus/menu_test_kit.h"
#include "tests/support/grown_up.h"

namespace {

using menu_test::Shown;
using menu_test::Tap;

// Each way out of the menu: the taps that ask for it, and where it leads.
struct WayOut {
    const char* name;
    std::vector<std::string> taps;
    std::string link;
};

std::vector<WayOut> WaysOut(harness::Harness& h) {
    const std::string store = std::string(game_links::kStorePagePrefix) + h.world().device().applicationIdentifier();
    return {
        {"more games", {"MoreGamesButton"}, game_links::kMoreGames},
        {"rating", {"RateUsButton", "RateUsLink"}, store},
        {"privacy policy", {"PrivacyPolicyButton", "PrivacyPolicyLink"}, game_links::kPrivacyPolicy},
    };
}

class GrownUpGateTest : public ::testing::Test {
protected:
    GrownUpGateTest() { menu_test::ResetGameStatics(); }
    ~GrownUpGateTest() override { menu_test::ResetGameStatics(); }

    const std::vector<std::string>& Links() { return h.world().device().openedLinks(); }

    // Taps the way out as far as the gate; false when a tap found nothing to press.
    bool AskFor(const WayOut& way) {
        for (const auto& name : way.taps)
            if (!Shown(h, name) || !Tap(h, name)) return false;
        return grownUp.GateShown();
    }

    harness::Harness h;
    harness::GrownUp grownUp{h};
};

TEST_F(GrownUpGateTest, AChildsTapsNeverLeaveTheGameAndAGrownUpsAnswerDoes) {
    menu_test::OpenMenu(h);
    for (const WayOut& way : WaysOut(h)) {
        SCOPED_TRACE(way.name);
        const std::size_t before = Links().size();

        // A key that is not the sum's first digit closes the gate quietly.
        ASSERT_TRUE(AskFor(way));
        const int wrong = (std::to_string(grownUp.Sum())[0] - '0' + 1) % 10;
        ASSERT_TRUE(grownUp.Key(wrong));
        EXPECT_FALSE(grownUp.GateShown());
        EXPECT_EQ(Links().size(), before);

        // A tap beside the panel closes it too.
        ASSERT_TRUE(AskFor(way));
        h.Tap({10, 10});
        EXPECT_FALSE(grownUp.GateShown());
        EXPECT_EQ(Links().size(), before);

        // The right first digit and then a wrong second one: still nothing.
        ASSERT_TRUE(AskFor(way));
        const std::string sum = std::to_string(grownUp.Sum());
        ASSERT_TRUE(grownUp.Key(sum[0] - '0'));
        EXPECT_TRUE(grownUp.GateShown());
        ASSERT_TRUE(grownUp.Key((sum[1] - '0' + 1) % 10));
        EXPECT_FALSE(grownUp.GateShown());
        EXPECT_EQ(Links().size(), before);

        // The close key and a tap on the frame between the keys.
        ASSERT_TRUE(AskFor(way));
        ASSERT_TRUE(grownUp.TapShown("GrownUpGateTitle"));
        EXPECT_TRUE(grownUp.GateShown());
        ASSERT_TRUE(grownUp.TapShown("GrownUpGateClose"));
        EXPECT_FALSE(grownUp.GateShown());
        EXPECT_EQ(Links().size(), before);

        ASSERT_TRUE(AskFor(way));
        ASSERT_TRUE(grownUp.Answer());
        EXPECT_FALSE(grownUp.GateShown());
        ASSERT_EQ(Links().size(), before + 1);
        EXPECT_EQ(Links().back(), way.link);
        // The panel the link was on closes as it always did; a further tap needs a new answer.
        if (Shown(h, "GDPRPanel")) {
            ASSERT_TRUE(Tap(h, "PrivacyButton"));
        }
        if (Shown(h, "RateUs")) {
            ASSERT_TRUE(Tap(h, "Later"));
        }
    }
}

TEST_F(GrownUpGateTest, EveryAskingIsANewSumWithTwoDigitsToType) {
    menu_test::OpenMenu(h);
    std::set<std::string> questions;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(Tap(h, "MoreGamesButton"));
        const int sum = grownUp.Sum();
        EXPECT_GE(sum, 2 * GrownUpGate::kSmallestAddend);
        EXPECT_LE(sum, 2 * GrownUpGate::kLargestAddend);
        EXPECT_EQ(std::to_string(sum).size(), static_cast<std::size_t>(GrownUpGate::kAnswerDigits));
        questions.insert(grownUp.Question());
        h.Tap({10, 10});
    }
    EXPECT_GE(questions.size(), 6u);
    EXPECT_TRUE(Links().empty());
}

TEST_F(GrownUpGateTest, TheBackKeyTakesTheGateAwayAndNothingElse) {
    menu_test::OpenMenu(h);
    h.world().settings().SetInt("rateus", 1);
    ASSERT_TRUE(Tap(h, "MoreGamesButton"));
    ASSERT_TRUE(grownUp.GateShown());
    h.Back();
    EXPECT_FALSE(grownUp.GateShown());
    EXPECT_FALSE(Shown(h, "ExistPanel"));
    EXPECT_TRUE(Links().empty());
    h.Back();
    EXPECT_TRUE(Shown(h, "ExistPanel"));
}

TEST(GrownUpGateAlone, ALinkInASceneWithoutAGateStaysClosed) {
    menu_test::ResetGameStatics();
    harness::Harness h;
    h.world().scenes().Register("Bare", [](engine::World& w) { w.CreateObject("Nothing"); });
    ASSERT_TRUE(h.Load("Bare"));
    menu_links::Open(h.world(), "https://example.org", "test");
    EXPECT_TRUE(h.world().device().openedLinks().empty());
    EXPECT_TRUE(h.Logged("No grown-up gate here; the test link stays closed"));
    menu_test::ResetGameStatics();
}

}  // namespace
