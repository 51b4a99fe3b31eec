#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/singleton.h"
#include "core/soundbtn.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "scenes/services_piece.h"
#include "services/ads_defination.h"
#include "services/ads_manager.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace menu_test {

// Game statics outlive a harness; every test starts from a fresh process state.
using harness::ResetGameStatics;

// What every stage scene has before its own objects: the kept services, a camera, a hub.
inline void StageBasics(engine::World& w) {
    scenes::BuildPersistentServices(w);
    auto& camera = w.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    camera.AddComponent<engine::Camera>();
    w.CreateObject("EventManager").AddComponent<EventManager>();
}

// Registers a scene of that name: the basics, then `extra`.
inline void RegisterStage(harness::Harness& h, const std::string& name,
                          std::function<void(engine::World&)> extra = nullptr) {
    h.world().scenes().Register(name, [extra](engine::World& w) {
        StageBasics(w);
        if (extra) extra(w);
    });
}

// Counts the scene's OnLoadingComplete raises; call after the scene has loaded.
inline void CountLoadingComplete(int& count) {
    EventManager::Instance->OnLoadingComplete.AddListener([&count] { ++count; });
}

inline const std::vector<std::string>& AdRequests() { return AdsManager::Instance->requests(); }

inline bool Requested(const std::string& request) {
    const auto& r = AdRequests();
    return std::find(r.begin(), r.end(), request) != r.end();
}

inline engine::GameObject& Object(harness::Harness& h, const std::string& name) {
    engine::GameObject* o = h.world().Find(name, true);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
}

inline bool ChannelPlayed(const std::string& clip) {
    for (auto* channel : AudioManager::instance->Channels())
        if (channel->gameObject().name() == clip) return true;
    return false;
}

}  // namespace menu_test
