/*
 * Drives the ad facade through its public calls and reads the outcome from its request list, its
 * log lines and its banner state. The fixture loads a scene with one AdsManager, checks the values
 * it took from the device, then overwrites them with a setup on which ads are allowed. Each test
 * then changes just the condition it is about: the network, the memory and system, or the scene.
 */
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/game_object.h"
#include "tests/support/harness.h"

namespace {

using Requests = std::vector<std::string>;

class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both scenes create an AdsManager of their own, so loading "Next" brings in a second one
        // to compete with the first.
        for (const char* scene : {"First", "Next"})
            h.world().scenes().Register(
                scene, [](engine::World& w) { w.CreateObject("AdsManager").AddComponent<AdsManager>(); });
        ASSERT_TRUE(h.Load("First"));
        ads = AdsManager::Instance.get();
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(ads->operatingSystem, h.world().device().operatingSystem());
        EXPECT_EQ(ads->systemMemorySizeMb, h.world().device().systemMemorySizeMb());
        // Comes after the device checks above, which need the original values. With Android 13 and
        // 4096 MB the low-memory rule does not apply, whatever machine runs the tests.
        ads->operatingSystem = "Android OS 13 / API-33";
        ads->systemMemorySizeMb = 4096;
        h.world().device().SetNetworkReachable(true);
    }

    harness::Harness h;
    AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, RequestsAreLoggedAndRecordedInOrder) {
    ads->ShowBannerAll(AdsManager::kBottom);
    EXPECT_EQ(ads->bannerShownAt(), AdsManager::kBottom);
    // A call without an argument takes its place from this field, so the next request is recorded
    // as ShowBannerAll(0).
    ads->bannerPosition = AdsManager::kTop;
    ads->ShowBannerAll();
    ads->ShowBigBannnerAll();
    EXPECT_TRUE(ads->bigBannerShown());
    ads->HideBigBannnerAll();
    ads->ShowMediationInterstitial();
    ads->ShowDirectInterstitial();
    ads->HideBannerAll();
    ads->ShowBannerAll(7);  // not a position: nothing requested

    // Comparing the whole list checks order and absence together. The direct interstitial is
    // recorded under the mediation name, so that entry appears twice, and position 7 leaves a log
    // line but no entry.
    EXPECT_EQ(ads->requests(),
              (Requests{"ShowBannerAll(1)", "ShowBannerAll(0)", "ShowBigBannnerAll", "HideBigBannnerAll",
                        "ShowMediationInterstitial", "ShowMediationInterstitial", "HideBannerAll"}));
    EXPECT_TRUE(h.Logged("Ads: ShowBannerAll(0)"));
    EXPECT_TRUE(h.Logged("Ads: ShowMediationInterstitial"));
    EXPECT_TRUE(h.Logged("Ads: ShowBannerAll(7) ignored"));
    EXPECT_EQ(ads->bannerShownAt(), -1);
}

TEST_F(AdsManagerTest, OfflineDropsInterstitialsOnly) {
    h.world().device().SetNetworkReachable(false);
    ads->ShowMediationInterstitial();
    ads->ShowDirectInterstitial();
    ads->ShowBannerAll(AdsManager::kTop);
    EXPECT_EQ(ads->requests(), (Requests{"ShowBannerAll(0)"}));
    // Two, because both interstitial calls end in the same dropped line; the banner above is still
    // requested while offline.
    EXPECT_EQ(h.world().log().Count("Ads: ShowMediationInterstitial dropped: offline"), 2);
}

TEST_F(AdsManagerTest, LowMemoryAndroid81GetsNoBannerOrInterstitial) {
    struct Case {
        const char* os;
        int memoryMb;
        bool adFree;
    };
    // Both conditions must hold: Android 8.1 and less than 1024 MB. The rows with 1023 and 1024
    // pin the limit, and those with 512 MB on 8.0, 9 and Linux show that little memory alone is
    // not enough.
    for (Case c : std::vector<Case>{{"Android OS 8.1.0 / API-27 (OPM1.171019.011)", 1023, true},
                                    {"Android OS 8.1.0 / API-27", 512, true},
                                    {"Android OS 8.1.0 / API-27", 1024, false},
                                    {"Android OS 8.0.0 / API-26", 512, false},
                                    {"Android OS 9 / API-28", 512, false},
                                    {"Linux 6.1.0 (x86_64)", 512, false}})
        EXPECT_EQ(AdsManager::IsAdFreeDevice(c.os, c.memoryMb), c.adFree) << c.os << " " << c.memoryMb;

    ads->operatingSystem = "Android OS 8.1.0 / API-27";
    ads->systemMemorySizeMb = 900;
    ads->ShowBannerAll(AdsManager::kTop);
    ads->ShowBannerAll();
    ads->ShowBigBannnerAll();
    ads->ShowMediationInterstitial();
    ads->ShowDirectInterstitial();
    EXPECT_TRUE(ads->requests().empty());
    EXPECT_EQ(ads->bannerShownAt(), -1);
    EXPECT_FALSE(ads->bigBannerShown());
    EXPECT_TRUE(h.Logged("Ads: ShowMediationInterstitial not requested on a low-memory device"));
}

TEST_F(AdsManagerTest, SurvivesSceneLoadsAsTheOnlyFacade) {
    ads->ShowBannerAll(AdsManager::kTop);
    h.world().LoadScene("Next");
    h.Frames(2);
    EXPECT_EQ(AdsManager::Instance.get(), ads);
    EXPECT_EQ(h.world().FindComponents<AdsManager>().size(), 1u);
    EXPECT_EQ(ads->requests(), (Requests{"ShowBannerAll(0)"}));
}

}  // namespace
