#pragma once

#include <string>

namespace engine {
class World;
}

// The outside pages the menus open: this game's store page, the maker's other games and
// the privacy policy. They come from the kept AdsDefination; before it exists the store
// page is still known from the device, and the other two are simply not opened.
namespace menu_links {

std::string StorePage(engine::World& world);
std::string MoreGames();
std::string PrivacyPolicy();
// Asks the scene's grown-up gate and hands the link to the device only once it is
// answered; an empty link, or a scene without a gate, is logged under `what` and skipped.
void Open(engine::World& world, const std::string& link, const char* what);

}  // namespace menu_links
