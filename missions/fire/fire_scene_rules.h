#pragma once

#include <string_view>

// What differs between the scenes that carry the fire-fighting group, in one table: the
// camera's lead on the truck, how often a zone put out brings an ad, what Skip does, and
// which scenes play the street music and guide to the ladder switch after a fire.
struct FireSceneRules {
    // Camera x = truck x + cameraOffset while driving.
    float cameraOffset = -1.0f;
    // Every zone out brings an ad (else every second one).
    bool adEveryZone = false;
    // Skip plays the finish and goes straight to the wash bay instead of through the count.
    bool skipToWash = false;
    // The fire streets play their own music over the opening look.
    bool streetMusic = false;
    // A fire out with the ladder still up points at the panel and the ladder switch.
    bool ladderSwitchHint = false;

    // The rules of a scene by its name; scenes not in the table get the defaults.
    static const FireSceneRules& For(std::string_view scene);
};
