#pragma once

#include <string>

#include "core/audio_manager.h"
#include "core/singleton.h"
#include "core/soundbtn.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "services/ads_defination.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace assembly_test {

// Game statics outlive a harness; every test starts from a fresh process state.
inline void ResetStatics() { harness::ResetGameStatics(); }

inline engine::GameObject& Object(harness::Harness& h, const std::string& name) {
    engine::GameObject* o = h.world().Find(name, true);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
}

// Loads an assembly scene and steps until its loading overlay is gone.
inline bool LoadReady(harness::Harness& h, const std::string& scene) {
    if (!h.Load(scene)) return false;
    return h.Until([&] { return h.world().Find("LoadingPanel") == nullptr; }, 4.0f);
}

}  // namespace assembly_test
