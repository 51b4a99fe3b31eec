/*
 * Checks the components that request ads, hold menu panels or pass on taps, using a small menu
 * scene built afresh for each test. Switching an object on is what makes the ad components act, so
 * the tests toggle objects and compare the request list kept by AdsManager. The tap tests add
 * their own objects to the same world: a click component is given a target and the name of an
 * operation, and a receiver on the target records what arrives.
 */
#include <gtest/gtest.h>

#include "engine/box_collider_2d.h"
#include "engine/camera.h"

#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/game_object.h"
#include "services/ads_click.h"
#include "services/ads_manager.h"
#include "services/interstitial_on_enabled.h"
#include "services/message_receiver.h"
#include "services/native_ads_controller.h"
#include "services/show_banner.h"
#include "services/static_ref.h"
#include "tests/support/harness.h"

namespace {

using Requests = std::vector<std::string>;

// Accepts one operation and answers false to any other name; the test with "Nope" relies on that
// refusal to get its "has no operation" log line.
class Receiver : public engine::Component, public MessageReceiver {
public:
    std::vector<std::string> got;
    bool ReceiveMessage(const std::string& method) override {
        if (method != "OpenShop") return false;
        got.push_back(method);
        return true;
    }
};

// Counts activations as they happen, so a 0 shows that the object was not enabled even briefly
// between two checks.
class Counter : public engine::Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class AdComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the load because the first ad requests are made while the scene loads, before
        // any frame has run.
        h.world().device().SetNetworkReachable(true);
        h.world().scenes().Register("Menu", [](engine::World& w) {
            // Creation order shows in the results: the interstitial is made before the banner, and
            // the request list begins in that order.
            w.CreateObject("AdsManager").AddComponent<AdsManager>();
            w.CreateObject("Interstitial").AddComponent<interstitialOnEnabled>();
            w.CreateObject("Banner").AddComponent<ShowBanner>();
            auto& native = w.CreateObject("NativeAd");
            native.AddComponent<Native_AdsController>();
            w.CreateObject("NativeAdText", &native).AddComponent<Counter>();
            auto& panels = w.CreateObject("Panels").AddComponent<StaticRef>();
            panels.RateuS = &w.CreateObject("RateUsPanel");
            panels.PrivacyPanel = &w.CreateObject("PrivacyPanel");
        });
        ASSERT_TRUE(h.Load("Menu"));
        ads = AdsManager::Instance.get();
        // Set after the load, so these values apply to what the tests do next and not to the two
        // requests already made.
        ads->operatingSystem = "Android OS 13";
        ads->systemMemorySizeMb = 4096;
    }
    // The object is switched off first because it is normally active already, and switching on an
    // active object would not count as a new showing.
    void Reshow(const char* name) {
        engine::GameObject* o = h.world().Find(name, true);
        o->SetActive(false);
        o->SetActive(true);
    }

    harness::Harness h;
    AdsManager* ads = nullptr;
};

TEST_F(AdComponentsTest, InterstitialAndBannerAreRequestedOnEveryShowing) {
    EXPECT_EQ(ads->requests(), (Requests{"ShowMediationInterstitial", "ShowBannerAll(0)"}));
    Reshow("Interstitial");
    Reshow("Banner");
    Reshow("Banner");
    EXPECT_EQ(ads->requests(), (Requests{"ShowMediationInterstitial", "ShowBannerAll(0)", "ShowMediationInterstitial",
                                         "ShowBannerAll(0)", "ShowBannerAll(0)"}));
}

TEST_F(AdComponentsTest, NativeAdSlotHidesItselfWheneverShown) {
    // The slot is already inactive by now and the lookup still has to find it, hence the true
    // argument.
    engine::GameObject* native = h.world().Find("NativeAd", true);
    EXPECT_FALSE(native->activeSelf());
    native->SetActive(true);
    // No frame runs in between, so the slot has to switch itself off within the SetActive call.
    // The frame after that shows that nothing turns it back on.
    EXPECT_FALSE(native->activeSelf());
    h.Frames(1);
    EXPECT_FALSE(native->activeSelf());
    // Nothing inside the slot ever comes to life.
    EXPECT_EQ(h.world().Find("NativeAdText", true)->GetComponent<Counter>()->enables, 0);
}

TEST_F(AdComponentsTest, StaticRefHoldsTheMenuPanels) {
    h.Frames(1);
    ASSERT_NE(StaticRef::instnace.get(), nullptr);
    EXPECT_EQ(StaticRef::instnace->RateuS->name(), "RateUsPanel");
    EXPECT_EQ(StaticRef::instnace->PrivacyPanel->name(), "PrivacyPanel");
}

TEST_F(AdComponentsTest, AdsClickSendsItsMessageOnlyWhenTapped) {
    auto& target = h.world().CreateObject("Shop");
    auto& receiver = target.AddComponent<Receiver>();
    bool tapped = false;
    // This tap test takes the place of real touches. It holds the flag by reference, so the test
    // makes a tap by setting tapped and running a frame.
    auto& click = h.world().CreateObject("AdArea").AddComponent<AdsClick>(
        [&tapped](engine::GameObject& o) { return tapped && o.name() == "AdArea"; });
    click.TragetObject = &target;
    click.SendMessageToTraget = "OpenShop";

    h.Frames(3);
    EXPECT_TRUE(receiver.got.empty());
    tapped = true;
    // The flag is up for one frame and down for the next two, so exactly one message is expected.
    h.Frames(1);
    tapped = false;
    h.Frames(2);
    EXPECT_EQ(receiver.got, (std::vector<std::string>{"OpenShop"}));

    click.SendMessageToTraget = "Nope";
    tapped = true;
    h.Frames(1);
    EXPECT_TRUE(h.Logged("AdsClick \"AdArea\": \"Shop\" has no operation \"Nope\""));
    // The flag is still up here, so the click fires again in the next frames and has to cope with
    // a target that is gone.
    h.world().Destroy(target);
    h.Frames(2);
    EXPECT_TRUE(h.Logged("AdsClick \"AdArea\": no target for \"Nope\""));

    // Without a tap test of its own the area has no touch area here, so it never fires.
    auto& idle = h.world().CreateObject("Idle").AddComponent<AdsClick>();
    idle.TragetObject = &h.world().CreateObject("Shop2");
    h.Frames(2);
    EXPECT_FALSE(h.Logged("AdsClick \"Idle\""));
}

TEST_F(AdComponentsTest, AdsClickByDefaultAnswersATapOnItsTouchArea) {
    auto& cam = h.world().CreateObject("Main Camera");
    // The scene from SetUp has no camera, so this test adds one for its taps at world points.
    cam.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    cam.AddComponent<engine::Camera>();
    auto& target = h.world().CreateObject("Shop");
    auto& receiver = target.AddComponent<Receiver>();
    auto& area = h.world().CreateObject("AdArea");
    area.transform().SetLocalPosition({2, 1, 0});
    area.AddComponent<engine::BoxCollider2D>();
    auto& click = area.AddComponent<AdsClick>();
    click.TragetObject = &target;
    click.SendMessageToTraget = "OpenShop";
    h.Frames(1);
    // A miss comes first: (-3, -2) is far from the area at (2, 1), so the empty list shows that
    // the position of the tap matters.
    h.TapWorld({-3, -2, 0});
    EXPECT_TRUE(receiver.got.empty());
    h.TapWorld({2, 1, 0});
    EXPECT_EQ(receiver.got, (std::vector<std::string>{"OpenShop"}));
}

}  // namespace
