/*
 * Publishes the configured links as statics and keeps the list of analytics records. Only the
 * component that wins the claim in Awake fills the statics and is marked initialised in Start, so
 * a rejected duplicate leaves the shared values alone.
 */
#include "services/ads_defination.h"

#include "core/kept_instance.h"
#include "engine/device.h"
#include "engine/world.h"

engine::Ref<AdsDefination> AdsDefination::Instance;
std::string AdsDefination::more_games;
std::string AdsDefination::privacy_policy;
std::string AdsDefination::rates_us;

void AdsDefination::ResetForTests() {
    more_games.clear();
    privacy_policy.clear();
    rates_us.clear();
}

void AdsDefination::Awake() {
    claimed_ = ClaimKeptInstance(Instance, *this);
    if (!claimed_) return;
    engine::Device& device = world().device();
    // A child watching the game must never see the screen dim.
    device.SetKeepScreenAwake(true);
    more_games = moreGamesLink;
    privacy_policy = privacyPolicyLink;
    rates_us = std::string(game_links::kStorePagePrefix) + device.applicationIdentifier();
    systemMemorySize = device.systemMemorySizeMb();
}

void AdsDefination::Start() {
    if (claimed_) analyticsInitialised_ = true;
}

void AdsDefination::SendAnalytics(const AnalyticsRecord& record) {
    // Stored before the sender runs, so a report whose sender throws still appears in
    // analyticsReports().
    reports_.push_back(record);
    if (analyticsSender) analyticsSender(record);
}
