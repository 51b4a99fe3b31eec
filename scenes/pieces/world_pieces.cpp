#include "scenes/pieces/world_pieces.h"

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace scenes::pieces {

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

}  // namespace scenes::pieces
