/*
 * Filters ad requests and records the ones that pass. The show calls go through AllowedOnDevice,
 * which relies on the device values read in Awake, and then reach Request, which stores and logs
 * them. The hide calls skip that filter.
 */
#include "services/ads_manager.h"

#include "core/kept_instance.h"
#include "engine/device.h"
#include "engine/world.h"

engine::Ref<AdsManager> AdsManager::Instance;

namespace {
constexpr const char* kLowMemoryOs = "Android OS 8.1.0";
constexpr int kLowMemoryMb = 1024;
}  // namespace

// Both conditions must hold. An OS string beginning with the prefix gives true at 1023 MB and
// false at 1024 MB; any other OS string gives false whatever the memory.
bool AdsManager::IsAdFreeDevice(const std::string& os, int memoryMb) {
    return os.starts_with(kLowMemoryOs) && memoryMb < kLowMemoryMb;
}

void AdsManager::Awake() {
    if (!ClaimKeptInstance(Instance, *this)) return;
    operatingSystem = world().device().operatingSystem();
    systemMemorySizeMb = world().device().systemMemorySizeMb();
}

void AdsManager::Request(const std::string& request) {
    requests_.push_back(request);
    world().log().Write("Ads: " + request);
}

bool AdsManager::AllowedOnDevice(const std::string& request) {
    if (!IsAdFreeDevice(operatingSystem, systemMemorySizeMb)) return true;
    world().log().Write("Ads: " + request + " not requested on a low-memory device");
    return false;
}

void AdsManager::ShowBannerAll(int adpos) {
    const std::string request = "ShowBannerAll(" + std::to_string(adpos) + ")";
    if (adpos != kTop && adpos != kBottom) {
        world().log().Write("Ads: " + request + " ignored: the position is neither top (0) nor bottom (1)");
        return;
    }
    // Checked before bannerAt_ changes, so a refused request leaves the reported banner state as
    // it was.
    if (!AllowedOnDevice(request)) return;
    bannerAt_ = adpos;
    Request(request);
}

void AdsManager::ShowBannerAll() { ShowBannerAll(bannerPosition); }

void AdsManager::HideBannerAll() {
    // Hiding the standard banner clears the big banner flag too, whereas HideBigBannnerAll leaves
    // bannerAt_ alone.
    bannerAt_ = -1;
    bigBanner_ = false;
    Request("HideBannerAll");
}

void AdsManager::ShowBigBannnerAll() {
    if (!AllowedOnDevice("ShowBigBannnerAll")) return;
    bigBanner_ = true;
    Request("ShowBigBannnerAll");
}

void AdsManager::HideBigBannnerAll() {
    bigBanner_ = false;
    Request("HideBigBannnerAll");
}

void AdsManager::ShowMediationInterstitial() {
    if (!AllowedOnDevice("ShowMediationInterstitial")) return;
    // The device rule comes first, so a low-memory device that is also offline logs only the
    // low-memory reason.
    if (!world().device().isNetworkReachable()) {
        world().log().Write("Ads: ShowMediationInterstitial dropped: offline");
        return;
    }
    Request("ShowMediationInterstitial");
}

void AdsManager::ShowDirectInterstitial() { ShowMediationInterstitial(); }
