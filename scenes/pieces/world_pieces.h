#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/button.h"
#include "engine/color.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class World;
}  // namespace engine

// Small builder helpers for world objects, shared by the stage and mission builders.
namespace scenes::pieces {

// A sprite object at a local position under `parent` (nullptr: the scene's root).
engine::SpriteRenderer& Sprite(engine::World& w, const std::string& name, engine::GameObject* parent,
                               const std::string& sprite, glm::vec3 localPosition, int order);
// An empty object to hang others on.
engine::GameObject& Empty(engine::World& w, const std::string& name, engine::GameObject* parent,
                          glm::vec3 localPosition = {0, 0, 0});

// The hint hand, its fingertip on `pointAt` under `parent`, bobbing; hidden until the scene
// shows it.
engine::GameObject& HintHand(engine::World& w, const std::string& name, engine::GameObject* parent, glm::vec2 pointAt);

// The scene's "Main Camera" at `x` with `sky` behind everything, and the scene's event hub.
engine::GameObject& SceneCamera(engine::World& w, float x, engine::Color sky);

// Tiles of `sprite`, each `size`, centred on `y` from `from` until `to`, named `name`1, 2...;
// each a hair wider than its step so no seam shows between them.
void TileRow(engine::World& w, engine::GameObject& parent, const std::string& name, const std::string& sprite,
             glm::vec2 size, float from, float to, float y, int order);

// How a scene's fires are drawn and met: smoke and flame orders, the trigger box's side, the
// smoke's height over the flames, and the tag the water or spray looks for.
struct FireLook {
    int smokeOrder;
    int flameOrder;
    float box;
    const char* tag;
    float smokeLift = 0.6f;
};

// Sets `fire` alight: black smoke as its first child (the hose looks for it there), flames on
// the object itself, and the trigger box the water meets. Returns the flames, for fires that
// burn bigger than a window.
engine::ParticleSystem& SetAlight(engine::World& w, engine::GameObject& fire, const std::string& name,
                                  const FireLook& look);

// A click that calls `target`'s operation, and nothing once the target is gone.
template <class T>
void OnClick(engine::Button& button, T& target, void (T::*action)()) {
    engine::Ref<T> ref(target);
    button.onClick.AddListener([ref, action] {
        if (T* t = ref.get()) (t->*action)();
    });
}

}  // namespace scenes::pieces
