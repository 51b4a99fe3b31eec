#include "scenes/pieces/indoor_fire_piece.h"

#include <string>

#include "core/effect_presets.h"
#include "engine/box_collider_2d.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/drag_pipe.h"
#include "missions/fire/fire.h"
#include "missions/fire/indoor_scene_manager.h"
#include "scenes/pieces/hose_nozzle_piece.h"
#include "scenes/pieces/stage_interface_piece.h"
#include "scenes/pieces/world_pieces.h"

namespace scenes {

namespace {

using pieces::Sprite;

using engine::GameObject;
using engine::World;

constexpr int kSootOrder = 3;
constexpr int kIndoorSmokeOrder = 5;
constexpr int kIndoorFlameOrder = 6;
constexpr int kExtinguisherOrder = 20;
constexpr int kIndoorHoseOrder = 21;
constexpr int kBurstOrder = 110;

constexpr float kIndoorFireBox = 1.3f;
// The flames' object sits a little above their foot, the smoke above the flames.
constexpr float kFlameLift = 0.3f;
constexpr float kSmokeLift = 0.6f;
constexpr glm::vec2 kSootSize{1.8f, 1.35f};
constexpr float kCloseUp = 1.6f;

constexpr glm::vec2 kExtinguisherSize{1.1f, 2.0f};
// The valve at the top of the extinguisher, where the hose leaves it.
constexpr glm::vec3 kValve{0.35f, 1.65f, 0.0f};
// The nozzle rests on the floor beside the extinguisher, pointing up.
constexpr glm::vec3 kNozzleRest{1.2f, 1.0f, 0.0f};
constexpr float kIndoorHoseLength = 3.0f;
constexpr engine::Color kIndoorHose = engine::Color::Hex(0x2B2B3A);
constexpr float kBurstRadius = 4.0f;

// Flames on the object, smoke as its first child, the "Fire" box the water meets; the soot
// is a sibling, so it stays on the wall once the fire is gone.
GameObject& BuildFire(World& w, GameObject& group, int number, glm::vec2 foot) {
    const std::string name = "IndoorFire" + std::to_string(number);
    auto& soot = Sprite(w, name + "Soot", &group, "fire/soot.svg", {foot.x, foot.y + kSmokeLift, 0}, kSootOrder);
    soot.width = kSootSize.x;
    soot.height = kSootSize.y;
    auto& fire = pieces::Empty(w, name, &group, {foot.x, foot.y + kFlameLift, 0});
    fire.AddComponent<Fire>();
    auto& flames = pieces::SetAlight(w, fire, name, {kIndoorSmokeOrder, kIndoorFlameOrder, kIndoorFireBox, Fire::kTag, kSmokeLift});
    // A room fire is seen close up: bigger flames than a window across the street.
    flames.startSize = {flames.startSize.min * kCloseUp, flames.startSize.max * kCloseUp};
    flames.shapeRadius *= kCloseUp;
    flames.emissionRate *= kCloseUp;
    return fire;
}

// The extinguisher on the floor; its hose runs from the valve to the nozzle the child holds.
GameObject& BuildExtinguisher(World& w, GameObject& group, const IndoorFireOptions& o, IndoorFire& out) {
    const glm::vec3 foot{o.extinguisherAt, 0.0f};
    auto& can = Sprite(w, "Extinguisher", &group, "fire/extinguisher.svg",
                       foot + glm::vec3(0, kExtinguisherSize.y / 2, 0), kExtinguisherOrder);
    can.width = kExtinguisherSize.x;
    can.height = kExtinguisherSize.y;
    auto& valve = pieces::Empty(w, "ExtinguisherValve", &group, foot + kValve);
    out.extinguisher = &can.gameObject();

    DragPipe& pipe = BuildHoseNozzle(w, group,
                                     {.prefix = "Indoor",
                                      .restAt = foot + kNozzleRest,
                                      .reach = o.reach,
                                      .hoseFrom = &valve.transform(),
                                      .hoseLength = kIndoorHoseLength,
                                      .hoseColor = kIndoorHose,
                                      .order = kIndoorHoseOrder});
    GameObject& nozzle = pipe.gameObject();
    out.nozzle = &nozzle;
    return nozzle;
}

}  // namespace

IndoorFire BuildIndoorFire(World& w, GameObject& group, const IndoorFireOptions& options) {
    IndoorFire out;
    auto& m = pieces::Empty(w, "IndoorSceneManager", &group).AddComponent<IndoorSceneManager>();
    out.manager = &m;
    int number = 0;
    for (glm::vec2 foot : options.fires) {
        GameObject& fire = BuildFire(w, group, ++number, foot);
        m.Fire.push_back(fire);
        out.fires.push_back(&fire);
    }
    m.MaxLevelCount = number;
    BuildExtinguisher(w, group, options, out);
    auto& burstAt = pieces::Empty(w, "IndoorParticle", &group, {options.burstAt, 0.0f});
    auto& burst = AddEffect(burstAt, Effect::Confetti);
    burst.shapeRadius = kBurstRadius;
    burst.sortingOrder = kBurstOrder;
    m.particle = burst;
    return out;
}

void BuildIndoorInterface(World& w, IndoorSceneManager& m, GameObject& canvas) {
    m.SkipButton = stage_ui::BuildButtons(w, canvas, m, &IndoorSceneManager::Back, &IndoorSceneManager::Home,
                                          &IndoorSceneManager::Skip)
                       .gameObject();
    m.ProgressBar = stage_ui::BuildBar(w, canvas);
}

}  // namespace scenes
