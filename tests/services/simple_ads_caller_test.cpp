/*
 * Checks how SimpleAdsCaller decides, when it is shown, whether to ask AdsManager for an
 * interstitial. The table test builds a fresh world for each row, keeps the caller hidden until
 * everything it reads is set, then shows it and compares the log, the requests and the number of
 * online checks. The other tests cover repeated showings, two callers in one scene, and a world
 * without an AdsManager.
 */
#include "services/simple_ads_caller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/game_object.h"
#include "services/ads_manager.h"
#include "tests/support/harness.h"

namespace {

enum class Check { Ok, Fail, Throw };

// The defaults describe a case in which nothing stands in the way of an ad, so a row names only
// what differs. Designated initialisers must follow the order of the fields here.
struct Row {
    const char* what;
    bool review = false;
    // Reads the opposite way from its name: 0 lets ads through and 1 switches them off.
    int isShowAds = 0;
    SimpleAdsCaller::Preference preference = SimpleAdsCaller::ShowAds;
    bool network = true;
    int memoryMb = 4096;
    Check check = Check::Ok;
    // expected
    bool calling = true;
    bool requested = true;
    bool videoLine = true;
};

TEST(SimpleAdsCaller, ShowAdVideoDecisionTable) {
    using P = SimpleAdsCaller::Preference;
    // A review build or the remote switch stops the decision before its calling line. Preference
    // none or no network stops it after that line but before the online check. Memory then decides
    // what the check's result means: at 4096 MB the request goes out even when the check fails,
    // and only the video line is lost; at 1024 MB a failed check also cancels the request, and the
    // video line never appears. A throwing check cancels both.
    const std::vector<Row> rows = {
        {.what = "review build", .review = true, .calling = false, .requested = false, .videoLine = false},
        {.what = "ads switched off remotely", .isShowAds = 1, .calling = false, .requested = false, .videoLine = false},
        {.what = "preference none", .preference = P::none, .requested = false, .videoLine = false},
        {.what = "offline", .network = false, .requested = false, .videoLine = false},
        {.what = "big device, check ok"},
        {.what = "big device, check fails", .check = Check::Fail, .videoLine = false},
        {.what = "1024 MB, check ok", .memoryMb = 1024, .videoLine = false},
        {.what = "1024 MB, check fails",
         .memoryMb = 1024,
         .check = Check::Fail,
         .requested = false,
         .videoLine = false},
        {.what = "check throws", .check = Check::Throw, .requested = false, .videoLine = false},
    };
    for (const Row& row : rows) {
        harness::Harness h;
        h.ExpectError("no route to the ad server");
        h.world().device().SetNetworkReachable(row.network);
        int checks = 0;
        h.world().scenes().Register("Break", [&](engine::World& w) {
            auto& ads = w.CreateObject("AdsManager").AddComponent<AdsManager>();
            ads.remoteSettings.ReviewGame_6 = row.review;
            ads.remoteSettings.isShowAds = row.isShowAds;
            // Hidden while configured: the decision runs when it is shown.
            auto& o = w.CreateObject("Caller");
            o.SetActive(false);
            auto& caller = o.AddComponent<SimpleAdsCaller>();
            caller.preference = row.preference;
            caller.onlineCheck = [&] {
                ++checks;
                if (row.check == Check::Throw) throw std::runtime_error("no route to the ad server");
                return row.check == Check::Ok;
            };
        });
        ASSERT_TRUE(h.Load("Break"));
        // Has to sit between the load and the activation: the facade exists only after the load,
        // and the decision reads the memory size as soon as the caller is shown.
        AdsManager::Instance->systemMemorySizeMb = row.memoryMb;
        h.world().Find("Caller", true)->SetActive(true);

        SCOPED_TRACE(row.what);
        EXPECT_EQ(h.Logged("Ads Calling....."), row.calling);
        EXPECT_EQ(AdsManager::Instance->requests(),
                  row.requested ? std::vector<std::string>{"ShowMediationInterstitial"} : std::vector<std::string>{});
        EXPECT_EQ(h.Logged("Video ads"), row.videoLine);
        EXPECT_EQ(h.Logged("no route to the ad server"), row.check == Check::Throw);
        // Memory plays no part in whether the check is made, only in how its answer is used. The
        // throwing row also expects one check, because the counter rises before the throw.
        const bool checked = row.calling && row.preference == P::ShowAds && row.network;
        EXPECT_EQ(checks, checked ? 1 : 0);
    }
}

TEST(SimpleAdsCaller, EveryShowingDecidesAgainAndTheLastStartedIsTheInstance) {
    harness::Harness h;
    h.world().device().SetNetworkReachable(true);
    h.world().scenes().Register("Break", [](engine::World& w) {
        w.CreateObject("AdsManager").AddComponent<AdsManager>();
        for (const char* name : {"A", "B"}) {
            auto& caller = w.CreateObject(name).AddComponent<SimpleAdsCaller>();
            caller.onlineCheck = [] { return true; };
        }
    });
    ASSERT_TRUE(h.Load("Break"));
    EXPECT_EQ(h.world().log().Count("Ads Calling....."), 2);
    EXPECT_TRUE(AdsManager::Instance->requests().empty());  // preference is none unless configured
    // B is created after A, so it starts later and its assignment is the one that stays.
    EXPECT_EQ(SimpleAdsCaller::instance.get(), h.world().Find("B")->GetComponent<SimpleAdsCaller>());

    auto* a = h.world().Find("A")->GetComponent<SimpleAdsCaller>();
    a->preference = SimpleAdsCaller::ShowAds;
    // Each pair of off and on is one showing. The showing at load happened with preference none
    // and requested nothing, so two pairs give exactly two requests.
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    EXPECT_EQ(AdsManager::Instance->requests().size(), 2u);
}

TEST(SimpleAdsCaller, WithoutTheFacadeNothingHappensVisibly) {
    harness::Harness h;
    h.world().device().SetNetworkReachable(true);
    auto& caller = h.world().CreateObject("Caller").AddComponent<SimpleAdsCaller>();
    caller.preference = SimpleAdsCaller::ShowAds;
    caller.onlineCheck = [] { return true; };
    // Asks for the decision directly. With no AdsManager in this world there are no remote
    // settings or requests to consult, yet the call must return and the calling line must be in
    // the log.
    caller.showAdVideo();
    EXPECT_TRUE(h.Logged("Ads Calling....."));
}

}  // namespace
