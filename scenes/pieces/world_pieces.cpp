#include "scenes/pieces/world_pieces.h"

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace scenes::pieces {

namespace {

// stage/hand.svg: the fingertip is this far from the picture's centre.
constexpr glm::vec2 kFingertip{-0.2f, 0.65f};
constexpr float kHandSize = 1.2f;
constexpr int kHintOrder = 120;
constexpr glm::vec3 kBob{0.0f, 0.22f, 0.0f};
constexpr float kBobSeconds = 0.8f;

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
    auto& hand = Sprite(w, name, parent, "stage/hand.svg", {pointAt - kFingertip, -1.0f}, kHintOrder);
    hand.width = kHandSize;
    hand.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob(kBob, kBobSeconds));
    hand.gameObject().SetActive(false);
    return hand.gameObject();
}

}  // namespace scenes::pieces
