/*
 * Builds the world objects that stages and missions share: sprites, empty holders, the hint hand,
 * the camera with its event hub, rows of tiles and burning fires. Sprite and Empty are the base
 * the larger helpers build on, each creating an object under a parent and placing it in that
 * parent's space. Sprite leaves width and height at their defaults, so callers that need a set
 * size assign it on the returned renderer.
 */
#include "scenes/pieces/world_pieces.h"

#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace scenes::pieces {

namespace {

// stage/hand.svg: the fingertip is this far from the picture's centre.
constexpr glm::vec2 kFingertip{-0.2f, 0.65f};
// kFingertip is not scaled by this, so a change of hand size needs a new fingertip offset as well.
constexpr float kHandSize = 1.2f;
constexpr int kHintOrder = 120;
constexpr glm::vec3 kBob{0.0f, 0.22f, 0.0f};
constexpr float kBobSeconds = 0.8f;
constexpr float kTileOverlap = 0.05f;

}  // namespace

engine::SpriteRenderer& Sprite(engine::World& w, const std::string& name, engine::GameObject* parent,
                               const std::string& sprite, glm::vec3 localPosition, int order) {
    engine::GameObject& go = w.CreateObject(name, parent);
    go.transform().SetLocalPosition(localPosition);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return r;
}

engine::GameObject& Empty(engine::World& w, const std::string& name, engine::GameObject* parent,
                          glm::vec3 localPosition) {
    engine::GameObject& go = w.CreateObject(name, parent);
    go.transform().SetLocalPosition(localPosition);
    return go;
}

engine::GameObject& HintHand(engine::World& w, const std::string& name, engine::GameObject* parent, glm::vec2 pointAt) {
    // Taking the fingertip's offset off puts the tip, not the picture's centre, on the target:
    // pointing at {1, 1} places the hand at {1.2, 0.35}.
    auto& hand = Sprite(w, name, parent, "stage/hand.svg", {pointAt - kFingertip, -1.0f}, kHintOrder);
    hand.width = kHandSize;
    hand.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob(kBob, kBobSeconds));
    hand.gameObject().SetActive(false);
    return hand.gameObject();
}

engine::GameObject& SceneCamera(engine::World& w, float x, engine::Color sky) {
    auto& camera = w.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({x, 0, engine::Camera::kDefaultZ});
    camera.AddComponent<engine::Camera>().backgroundColor = sky;
    // The hub is a separate root object, made along with the camera, so a scene that calls this
    // needs no other.
    w.CreateObject("EventManager").AddComponent<EventManager>();
    return camera;
}

void TileRow(engine::World& w, engine::GameObject& parent, const std::string& name, const std::string& sprite,
             glm::vec2 size, float from, float to, float y, int order) {
    int i = 0;
    // A tile is laid wherever its left edge falls short of `to`, so the row may run past it: 0 to
    // 10 in steps of 4 gives centres 2, 6 and 10 and ends at 12. size.x must be positive or x
    // would not advance; from >= to lays nothing.
    for (float x = from; x < to; x += size.x) {
        auto& tile = Sprite(w, name + std::to_string(++i), &parent, sprite, {x + size.x / 2, y, 0}, order);
        tile.width = size.x + kTileOverlap;
        tile.height = size.y;
    }
}

engine::ParticleSystem& SetAlight(engine::World& w, engine::GameObject& fire, const std::string& name,
                                  const FireLook& look) {
    // Made before the box object, so the smoke comes first among the children added here; a fire
    // that already has children would break that order.
    auto& smokeAt = Empty(w, name + "Smoke", &fire, {0, look.smokeLift, 0});
    auto& smoke = AddEffect(smokeAt, Effect::Smoke);
    smoke.startColor = {0, 0, 0, 1};
    smoke.sortingOrder = look.smokeOrder;
    auto& flames = AddEffect(fire, Effect::Fire);
    flames.sortingOrder = look.flameOrder;
    // The box gets an object of its own so that it can carry look.tag while the fire keeps its own
    // tag.
    auto& boxAt = Empty(w, name + "Box", &fire);
    boxAt.SetTag(look.tag);
    auto& box = boxAt.AddComponent<engine::BoxCollider2D>();
    box.size = glm::vec2(look.box);
    box.isTrigger = true;
    // Only the water meets it: a finger reaches the door or the person behind the flames.
    box.takesTouches = false;
    return flames;
}

}  // namespace scenes::pieces
