/*
 * Finds a scene's fire rules by searching a fixed table, built on the first call, and hands out a
 * reference that stays valid until the program ends.
 */
#include "missions/fire/fire_scene_rules.h"

#include <array>
#include <utility>

#include "core/scene_names.h"

const FireSceneRules& FireSceneRules::For(std::string_view scene) {
    static const FireSceneRules kDefault{};
    // Fields a row leaves out keep the struct's defaults: Level1 still drives with cameraOffset
    // -1.
    static const std::array<std::pair<std::string_view, FireSceneRules>, 5> kTable{{
        {SceneNames::Level1, {.streetMusic = true, .ladderSwitchHint = true}},
        {SceneNames::Level2,
         {.cameraOffset = -3.0f, .adEveryZone = true, .streetMusic = true, .ladderSwitchHint = true}},
        {SceneNames::Level3,
         {.cameraOffset = -3.0f,
          .adEveryZone = true,
          .skipToWash = true,
          .streetMusic = true,
          .ladderSwitchHint = true}},
        {SceneNames::Level4, {.cameraOffset = 2.0f, .streetMusic = true}},
        {SceneNames::Level7, {.cameraOffset = 2.0f}},
    }};
    for (const auto& [name, rules] : kTable)
        if (name == scene) return rules;
    return kDefault;
}
