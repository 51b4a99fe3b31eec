#include "scenes/startup_scene.h"

#include "core/event_manager.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/services_piece.h"

namespace scenes {

void BuildStartupScene(engine::World& w) {
    // First, so the bar finds the ad facade when it shows.
    BuildPersistentServices(w);
    auto& camera = w.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    camera.AddComponent<engine::Camera>();
    w.CreateObject("EventManager").AddComponent<EventManager>();
    BuildLoadingOverlay(w, nullptr, LoadingMode::StartUp);
}

}  // namespace scenes
