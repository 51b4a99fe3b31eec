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
// Hands the link to the device; an empty one is logged under `what` and skipped.
void Open(engine::World& world, const std::string& link, const char* what);

}  // namespace menu_links
