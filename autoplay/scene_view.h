#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/game_object.h"
#include "engine/ref.h"

namespace engine {
class World;
}  // namespace engine

namespace autoplay {

// The bot's eyes: what is shown, where it is on the screen, and what a finger at a point
// would touch. Only reads.
class SceneView {
public:
    explicit SceneView(engine::World& world) : world_(world) {}

    glm::vec2 screenSize() const;
    static bool Shown(const engine::GameObject* o);
    bool OnScreen(glm::vec2 p) const;

    // World point to screen pixels through the main camera, and back (on z = 0).
    glm::vec2 ScreenOf(const glm::vec3& worldPoint) const;
    glm::vec3 WorldOf(glm::vec2 screen) const;
    // Where a finger goes to touch this object: a UI element's centre, or a world object's
    // position. Empty when the object is hidden or off screen, or when another element lies
    // on top of that point.
    std::optional<glm::vec2> TouchPoint(const engine::GameObject* o) const;
    // The front-most UI element under the point, or null over nothing but the world.
    engine::GameObject* UiAt(glm::vec2 screen) const;
    // A button (or something inside one) is what a tap here would press.
    bool ButtonAt(glm::vec2 screen) const;
    // A shown, interactable button showing this picture ("ui/button_home.svg").
    engine::GameObject* ButtonShowing(std::string_view picture) const;
    // A point a child might tap that presses no button; empty if none found quickly.
    template <class Rng>
    std::optional<glm::vec2> PlainSpot(Rng&& pointInScreen) const {
        for (int tries = 0; tries < 20; ++tries) {
            const glm::vec2 p = pointInScreen();
            if (!ButtonAt(p)) return p;
        }
        return std::nullopt;
    }

private:
    engine::World& world_;
};

// Whether a wired object is there and shown, as a child sees it.
inline bool Shown(const engine::Ref<engine::GameObject>& o) { return SceneView::Shown(o.get()); }

}  // namespace autoplay
