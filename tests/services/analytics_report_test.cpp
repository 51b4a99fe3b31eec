/*
 * Follows a report from the AnalyticsReport calls to the log line, the replaceable analyticsSender
 * and the list of reports kept by AdsDefination. The fixture loads a scene that holds that
 * component and resets its statics around each test. The tests outside the fixture cover reporting
 * with no such component in the world and the text of each event name.
 */
#include "services/analytics_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/game_object.h"
#include "services/ads_defination.h"
#include "services/events.h"
#include "tests/support/harness.h"

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdsDefination::ResetForTests();
        h.world().scenes().Register(
            "First", [](engine::World& w) { w.CreateObject("AdsDefination").AddComponent<AdsDefination>(); });
        ASSERT_TRUE(h.Load("First"));
        services = AdsDefination::Instance.get();
        ASSERT_NE(services, nullptr);
    }
    // Runs before the fixture's members are destroyed, so the statics are reset while the world in
    // h still exists.
    void TearDown() override { AdsDefination::ResetForTests(); }

    harness::Harness h;
    AdsDefination* services = nullptr;
};

TEST_F(AnalyticsTest, LinesAreWordedExactlyAndReportsReachTheService) {
    std::vector<std::string> sent;
    services->analyticsSender = [&sent](const AnalyticsRecord& r) {
        sent.push_back(r.event + "|" + r.key + "|" + r.value);
    };

    AnalyticsReport::ReportEvent("GameStart");
    // This call names the event by its enum member and the next one by plain text; both must give
    // the same wording.
    AnalyticsReport::ReportCustomEvent(Events::Users, "Assembling-Truck1", ToString(Events::Completed));
    AnalyticsReport::ReportCustomEvent("Users", "LevelSelection", "Truck1");

    const auto& log = h.log();
    EXPECT_NE(std::find(log.begin(), log.end(), "Event: GameStart"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Event: Users: key: Assembling-Truck1: value: Completed"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Event: Users: key: LevelSelection: value: Truck1"), log.end());
    // An event without a parameter still reaches the sender, with an empty key and value, hence
    // "GameStart||". Receivers can tell it from a report with parameters by hasParameter, checked
    // below.
    EXPECT_EQ(sent, (std::vector<std::string>{"GameStart||", "Users|Assembling-Truck1|Completed",
                                              "Users|LevelSelection|Truck1"}));
    ASSERT_EQ(services->analyticsReports().size(), 3u);
    EXPECT_FALSE(services->analyticsReports()[0].hasParameter);
    EXPECT_TRUE(services->analyticsReports()[1].hasParameter);
}

TEST_F(AnalyticsTest, FailingServiceIsLoggedAndTheGameGoesOn) {
    // The sender's exception must stop inside the report call: the event line is still logged, the
    // error text is logged too, and the caller sees no throw.
    services->analyticsSender = [](const AnalyticsRecord&) { throw std::runtime_error("analytics not initialised"); };
    h.ExpectError("analytics not initialised");
    EXPECT_NO_THROW(AnalyticsReport::ReportEvent("GameStart"));
    EXPECT_TRUE(h.Logged("Event: GameStart"));
    EXPECT_TRUE(h.Logged("analytics not initialised"));
}

TEST(AnalyticsWithoutServices, ReportingIsHarmless) {
    harness::Harness h;
    EXPECT_NO_THROW(AnalyticsReport::ReportCustomEvent(Events::Users, "Level1", "Home"));
}

TEST(AnalyticsEvents, ReportedByTheirMemberNames) {
    const std::vector<std::string> names = {"Users",      "LevelSelection", "Levels",  "CarAcidentScene",
                                            "Completed",  "Skip",           "Fueling", "Washing",
                                            "Assembling", "Dressup",        "Home",    "Back"};
    // The list is indexed by the numeric value of the enum, so its order has to match the
    // declaration of Events: value 4 must read "Completed". A member inserted in the middle shifts
    // the names after it.
    for (int i = 0; i < static_cast<int>(names.size()); ++i) EXPECT_EQ(ToString(static_cast<Events>(i)), names[i]);
}

}  // namespace
