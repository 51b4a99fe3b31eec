#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "services/remote_settings.h"

// The one door to the advertising service. Nothing leaves the machine: every request
// that would go to the service is written to the diagnostic log as "Ads: <request>" and
// kept in requests(). No banner is drawn.
class AdsManager : public engine::Component {
public:
    static engine::Ref<AdsManager> Instance;

    static constexpr int kTop = 0;
    static constexpr int kBottom = 1;
    // Where ShowBannerAll() puts the banner.
    int bannerPosition = kTop;
    // What the remote settings service last said.
    RemoteSettings remoteSettings;
    // Read from the device when the manager is created; the low-memory rule and the
    // interstitial decision look at them.
    std::string operatingSystem;
    int systemMemorySizeMb = 0;

    void ShowBannerAll(int adpos);
    void ShowBannerAll();
    void HideBannerAll();
    void ShowBigBannnerAll();
    void HideBigBannnerAll();
    // Dropped while the device is offline.
    void ShowMediationInterstitial();
    // The primary network never has one loaded here, so this is the mediation request.
    void ShowDirectInterstitial();

    // Old low-memory Android 8.1 phones get no banner and no interstitial.
    static bool IsAdFreeDevice(const std::string& operatingSystem, int memoryMb);

    const std::vector<std::string>& requests() const { return requests_; }
    // kTop or kBottom while the standard banner shows, -1 while hidden.
    int bannerShownAt() const { return bannerAt_; }
    bool bigBannerShown() const { return bigBanner_; }

    void Awake() override;

private:
    bool AllowedOnDevice(const std::string& request);
    void Request(const std::string& request);

    std::vector<std::string> requests_;
    int bannerAt_ = -1;
    bool bigBanner_ = false;
};
