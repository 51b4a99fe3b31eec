#include "menus/menu_links.h"

#include "engine/device.h"
#include "engine/world.h"
#include "services/ads_defination.h"
#include "services/game_links.h"

namespace menu_links {

std::string StorePage(engine::World& world) {
    if (!AdsDefination::rates_us.empty()) return AdsDefination::rates_us;
    return std::string(game_links::kStorePagePrefix) + world.device().applicationIdentifier();
}

std::string MoreGames() { return AdsDefination::more_games; }

std::string PrivacyPolicy() { return AdsDefination::privacy_policy; }

void Open(engine::World& world, const std::string& link, const char* what) {
    if (link.empty()) {
        world.log().Write(std::string("No ") + what + " link is configured yet");
        return;
    }
    world.device().OpenURL(link);
}

}  // namespace menu_links
