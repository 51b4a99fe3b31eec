/*
 * Decides on each enable, or on a direct showAdVideo call, whether to request an interstitial.
 * Decide checks the remote settings, the preference and the network in turn, then hands the
 * request to AdsManager, which applies its own device and network rules. Exceptions stop at
 * showAdVideo and are logged.
 */
#include "services/simple_ads_caller.h"

#include <exception>

#include "engine/device.h"
#include "engine/world.h"
#include "services/ads_manager.h"

engine::Ref<SimpleAdsCaller> SimpleAdsCaller::instance;

namespace {
constexpr int kSmallMemoryMb = 1024;
}  // namespace

void SimpleAdsCaller::OnEnable() { showAdVideo(); }

void SimpleAdsCaller::Start() { instance = this; }

void SimpleAdsCaller::showAdVideo() {
    try {
        Decide();
    } catch (const std::exception& e) {
        world().log().Error("Ads: interstitial decision failed (", e.what(), ")");
    } catch (...) {
        world().log().Error("Ads: interstitial decision failed");
    }
}

bool SimpleAdsCaller::Online() const { return onlineCheck ? onlineCheck() : world().device().isNetworkReachable(); }

void SimpleAdsCaller::Decide() {
    AdsManager* ads = AdsManager::Instance.get();
    // Without a manager the defaults apply, and they do not hold ads back.
    const RemoteSettings remote = ads ? ads->remoteSettings : RemoteSettings{};
    if (remote.ReviewGame_6 || remote.isShowAds != 0) return;

    world().log().Write("Ads Calling.....");
    // The device must be reachable even when onlineCheck is set; that callback is consulted only
    // afterwards.
    if (preference != ShowAds || !world().device().isNetworkReachable()) return;

    const bool online = Online();
    const int memory = ads ? ads->systemMemorySizeMb : world().device().systemMemorySizeMb();
    // The limit is inclusive: 1024 MB takes this branch, 1025 MB does not.
    if (memory <= kSmallMemoryMb) {
        // A small device is spared the load of an ad that would never arrive.
        if (online && ads) ads->ShowMediationInterstitial();
        return;
    }
    if (online) world().log().Write("Video ads");
    if (ads) ads->ShowMediationInterstitial();
}
