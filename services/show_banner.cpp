/*
 * Requests the top banner on each enable, if an AdsManager exists.
 */
#include "services/show_banner.h"

#include "services/ads_manager.h"

void ShowBanner::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBannerAll(AdsManager::kTop);
}
