#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/button.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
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

// A click that calls `target`'s operation, and nothing once the target is gone.
template <class T>
void OnClick(engine::Button& button, T& target, void (T::*action)()) {
    engine::Ref<T> ref(target);
    button.onClick.AddListener([ref, action] {
        if (T* t = ref.get()) (t->*action)();
    });
}

}  // namespace scenes::pieces
