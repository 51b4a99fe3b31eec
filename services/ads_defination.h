#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "services/analytics_report.h"
#include "services/game_links.h"

// Settings the menus share, kept across scenes: the links of the more-games, privacy and
// rate-us buttons, and the analytics services.
class AdsDefination : public engine::Component {
public:
    static engine::Ref<AdsDefination> Instance;
    static std::string more_games;
    static std::string privacy_policy;
    static std::string rates_us;
    static void ResetForTests();

    std::string moreGamesLink = game_links::kMoreGames;
    std::string privacyPolicyLink = game_links::kPrivacyPolicy;
    // Recorded when created.
    int systemMemorySize = 0;

    // Where reports would leave the machine; nothing is sent while it is empty. It may
    // throw: AnalyticsReport logs the failure and the game goes on.
    std::function<void(const AnalyticsRecord&)> analyticsSender;
    // Every report made since the services were created, oldest first.
    const std::vector<AnalyticsRecord>& analyticsReports() const { return reports_; }
    bool analyticsInitialised() const { return analyticsInitialised_; }
    void SendAnalytics(const AnalyticsRecord& record);

    void Awake() override;
    void Start() override;

private:
    std::vector<AnalyticsRecord> reports_;
    bool claimed_ = false;
    bool analyticsInitialised_ = false;
};
