/*
 * Requests an interstitial on each enable; without an AdsManager nothing happens.
 */
#include "services/interstitial_on_enabled.h"

#include "services/ads_manager.h"

void interstitialOnEnabled::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowMediationInterstitial();
}
