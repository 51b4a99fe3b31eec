/*
 * Supplies the menus' outside links and opens them through the scene's grown-up gate.
 */
#include "menus/menu_links.h"

#include "engine/device.h"
#include "engine/world.h"
#include "menus/grown_up_gate.h"
#include "services/ads_defination.h"
#include "services/game_links.h"

namespace menu_links {

std::string StorePage(engine::World& world) {
    // A configured rating link wins; the page built from the application identifier is the
    // fallback.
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
    // A child's tap never leaves the game by itself: no gate in the scene, no link.
    GrownUpGate* gate = GrownUpGate::Of(world);
    if (!gate) {
        world.log().Write(std::string("No grown-up gate here; the ") + what + " link stays closed");
        return;
    }
    // The callback keeps its own copy of the link, so a late answer does not need the caller's
    // string; the world is held by address and must outlive it.
    engine::World* w = &world;
    gate->Ask([w, link] { w->device().OpenURL(link); });
}

}  // namespace menu_links
