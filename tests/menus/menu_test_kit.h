#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/audio_manager.h"
#include "core/level.h"
#include "core/persistable_so.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/soundbtn.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/silent_audio_backend.h"
#include "engine/world.h"
#include "menus/level_selection.h"
#include "menus/main_menu.h"
#include "services/ads_defination.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

// What the menu tests share: touches on what the menu shows, found by object name as a
// child sees them on screen, and a clean slate of the statics that outlive a scene.
namespace menu_test {

using harness::ResetGameStatics;

inline bool Shown(harness::Harness& h, const std::string& name) {
    engine::GameObject* o = h.world().Find(name, true);
    return o && o->activeInHierarchy();
}

inline glm::vec2 CentreOf(harness::Harness& h, const std::string& name) {
    engine::GameObject* o = h.world().Find(name);
    auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->screenCenter() : glm::vec2(-1000.0f);
}

// Taps the centre of a visible element; false (and no tap) when it is not on screen.
inline bool Tap(harness::Harness& h, const std::string& name) {
    if (!Shown(h, name)) return false;
    h.Tap(CentreOf(h, name));
    return true;
}

inline LevelStatus& Record() { return *PersistableSO::Instance->LevelStatus; }

inline engine::SilentAudioBackend& Sounds(harness::Harness& h) { return *h.world().audio().silent(); }

// Effects started, in order, since the last ClearCalls.
inline std::vector<std::string> Played(harness::Harness& h) {
    std::vector<std::string> out;
    for (const auto& c : Sounds(h).calls())
        if (c.kind == engine::AudioCall::Kind::Play) out.push_back(c.clip);
    return out;
}

// The menu as it is after start-up: built, woken and past its first frames.
inline void OpenMenu(harness::Harness& h) {
    h.Load(SceneNames::MainMenu);
    h.Frames(2);
}

// Taps Play and waits for the loading cover to lift off the selection.
inline bool OpenSelection(harness::Harness& h) {
    if (!Tap(h, "PlayButton")) return false;
    return h.Until([&] { return !Shown(h, "LoadingPanel"); }, 4.0f);
}

}  // namespace menu_test
