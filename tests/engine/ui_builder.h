#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace uitest {

// Builds small UI trees for the engine UI tests.
struct UiBuilder {
    engine::World& world;

    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto& go = world.CreateObject(name);
        auto& c = go.AddComponent<engine::Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }

    // A rectangle of `size` whose pivot sits at `pos` from its anchor point.
    engine::RectTransform& Rect(const std::string& name, engine::GameObject& parent, glm::vec2 pos, glm::vec2 size,
                                glm::vec2 anchor = glm::vec2(0.5f), glm::vec2 pivot = glm::vec2(0.5f)) {
        auto& go = world.CreateObject(name, &parent);
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.pivot = pivot;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return rt;
    }

    // The same, with an Image so the pointer hits it.
    engine::RectTransform& Panel(const std::string& name, engine::GameObject& parent, glm::vec2 pos, glm::vec2 size,
                                 glm::vec2 anchor = glm::vec2(0.5f), glm::vec2 pivot = glm::vec2(0.5f)) {
        auto& rt = Rect(name, parent, pos, size, anchor, pivot);
        rt.gameObject().AddComponent<engine::Image>();
        return rt;
    }
};

}  // namespace uitest
