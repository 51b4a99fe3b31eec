#include "scenes/pieces/hose_nozzle_piece.h"

#include "core/effect_presets.h"
#include "engine/box_collider_2d.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/rope.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/drag_pipe.h"
#include "scenes/pieces/world_pieces.h"

namespace scenes {

namespace {

using pieces::Sprite;

// The box covers the nozzle and its jet: what the water reaches.
constexpr glm::vec2 kNozzleBox{1.7f, 3.4f};
constexpr glm::vec2 kNozzleBoxAt{0.0f, 1.4f};
// A finger takes the nozzle itself, not the sky its jet would fill: a fingertip over it,
// clear of the outlet below.
constexpr glm::vec2 kGripBox{1.7f, 2.0f};
constexpr glm::vec2 kGripBoxAt{0.0f, 0.75f};
// Inside the water's box, so the grip never reaches a fire the water does not.
static_assert(kGripBox.x <= kNozzleBox.x && kGripBoxAt.y - kGripBox.y / 2 >= kNozzleBoxAt.y - kNozzleBox.y / 2 &&
              kGripBoxAt.y + kGripBox.y / 2 <= kNozzleBoxAt.y + kNozzleBox.y / 2);
constexpr glm::vec2 kNozzleSize{0.9f, 1.5f};
constexpr glm::vec3 kJetAt{0.0f, 2.3f, 0.0f};
constexpr glm::vec2 kJetSize{1.2f, 3.2f};
constexpr glm::vec3 kHoseEnd{0.0f, -0.7f, 0.0f};
constexpr float kHoseWidth = 0.2f;
// Drops leave the nozzle's tip (the jet picture's foot) upwards, fast enough to reach past
// the jet's end before they fall, and stay where they flew when the nozzle moves on.
constexpr glm::vec3 kDropsAt{0.0f, -1.5f, 0.0f};
constexpr engine::ParticleSettings::Range kDropSpeed{8.0f, 10.0f};
constexpr engine::ParticleSettings::Range kDropSize{0.2f, 0.32f};
constexpr float kDropCone = 10.0f;
constexpr glm::vec2 kHandPointsAt{0.0f, -0.4f};

}  // namespace

DragPipe& BuildHoseNozzle(engine::World& w, engine::GameObject& parent, const HoseNozzleOptions& o) {
    auto& nozzle = pieces::Empty(w, o.prefix + "Pipe", &parent, o.restAt);
    auto& jet = Sprite(w, o.prefix + "WaterJet", &nozzle, "fire/water_jet.svg", kJetAt, o.order + 1);
    jet.width = kJetSize.x;
    jet.height = kJetSize.y;
    auto& drops = AddEffect(pieces::Empty(w, o.prefix + "WaterDrops", &jet.gameObject(), kDropsAt), Effect::WaterSpray);
    drops.direction = {0, 1, 0};
    drops.startSpeed = kDropSpeed;
    drops.sprite = "fire/water_drop.svg";
    drops.startSize = kDropSize;
    drops.coneAngle = kDropCone;
    drops.simulationSpace = engine::ParticleSettings::Space::World;
    drops.sortingOrder = o.order + 3;
    auto& picture = Sprite(w, o.prefix + "Nozzle", &nozzle, "fire/nozzle.svg", {0, 0, 0}, o.order + 2);
    picture.width = kNozzleSize.x;
    picture.height = kNozzleSize.y;
    auto& box = nozzle.AddComponent<engine::BoxCollider2D>();
    box.size = kNozzleBox;
    box.offset = {kNozzleBoxAt, 0.0f};
    box.isTrigger = true;
    box.takesTouches = false;
    auto& grip = nozzle.AddComponent<engine::BoxCollider2D>();
    grip.size = kGripBox;
    grip.offset = {kGripBoxAt, 0.0f};
    grip.isTrigger = true;
    auto& pipe = nozzle.AddComponent<DragPipe>();
    pipe.RestAt = o.restAt;
    pipe.Reach = o.reach;
    pipe.Indicator = pieces::HintHand(w, o.prefix + "PipeIndicator", &nozzle, kHandPointsAt);
    auto& rope = nozzle.AddComponent<engine::Rope>();
    rope.length = o.hoseLength;
    rope.width = kHoseWidth;
    rope.color = o.hoseColor;
    rope.sortingOrder = o.order;
    if (o.hoseFrom)
        rope.SetAnchors(engine::Rope::Anchor::On(*o.hoseFrom), engine::Rope::Anchor::On(nozzle.transform(), kHoseEnd));
    return pipe;
}

}  // namespace scenes
