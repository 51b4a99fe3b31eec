#pragma once

// Where the menus' "more games" and privacy buttons lead. Placeholders until the
// publisher's pages exist.
namespace game_links {

inline constexpr const char* kMoreGames = "https://example.com/rescue-crew/more-games";
inline constexpr const char* kPrivacyPolicy = "https://example.com/rescue-crew/privacy";
// The store page is this prefix followed by the application identifier.
inline constexpr const char* kStorePagePrefix = "market://details?id=";

}  // namespace game_links
