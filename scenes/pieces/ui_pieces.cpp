/*
 * Creates the objects and components that user-interface trees are made of. Rect is the base:
 * MakeImage and MakeText add their graphic to the rectangle it creates, MakeButton puts a Button
 * on the object MakeImage returns, and Backdrop is an image with its own size and edge rules. Each
 * helper returns the component it added, so a caller can override the defaults set here.
 */
#include "scenes/pieces/ui_pieces.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace scenes::ui {

engine::Canvas& MakeCanvas(engine::World& w, const std::string& name, int sortingOrder) {
    auto& canvas = w.CreateObject(name).AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

engine::RectTransform& Rect(engine::World& w, const std::string& name, engine::GameObject& parent, glm::vec2 at,
                            glm::vec2 size, Anchor where) {
    auto& rt = w.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the
    // rectangle's actual size.
    rt.anchorMin = rt.anchorMax = where.anchor;
    rt.pivot = where.pivot;
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

engine::RectTransform& Fill(engine::World& w, const std::string& name, engine::GameObject& parent) {
    auto& rt = w.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // The anchors span the parent from corner to corner and sizeDelta is the difference from that
    // span, so zero means an exact fit that follows the parent's size.
    rt.sizeDelta = {0, 0};
    return rt;
}

engine::Image& Backdrop(engine::World& w, const std::string& name, engine::GameObject& parent,
                        const std::string& sprite, glm::vec2 artSize) {
    const auto* canvas = parent.GetComponentInParent<engine::Canvas>();
    const glm::vec2 design = canvas ? canvas->referenceResolution : glm::vec2(1920.0f, 1080.0f);
    // Both sides of artSize must be positive to count; {2400, 0} falls back to the design size.
    // With no canvas at or above the parent, that is 1920 by 1080.
    auto& img = MakeImage(w, name, parent, sprite, {0, 0}, artSize.x > 0 && artSize.y > 0 ? artSize : design);
    img.preserveAspect = false;
    img.bleedToEdges = true;
    return img;
}

engine::Image& MakeImage(engine::World& w, const std::string& name, engine::GameObject& parent,
                         const std::string& sprite, glm::vec2 at, glm::vec2 size, Anchor where) {
    auto& img = Rect(w, name, parent, at, size, where).gameObject().AddComponent<engine::Image>();
    img.sprite = sprite;
    img.preserveAspect = true;
    return img;
}

engine::Button& MakeButton(engine::World& w, const std::string& name, engine::GameObject& parent,
                           const std::string& sprite, glm::vec2 at, glm::vec2 size, Anchor where) {
    auto& img = MakeImage(w, name, parent, sprite, at, size, where);
    // The Button shares its object with the Image, so callers can reach the picture through the
    // button's game object, as the tray's icon cards do.
    return img.gameObject().AddComponent<engine::Button>();
}

engine::EdgeClearance& ClearOfEdges(engine::GameObject& control, engine::EdgeClearance* follows) {
    for (engine::Graphic* g : control.GetComponents<engine::Graphic>()) g->roundHitArea = true;
    auto& clearance = control.AddComponent<engine::EdgeClearance>();
    // Set before Apply, so that first placement already takes the followed control into account.
    clearance.follows = follows;
    // Placed now, so the first frame's touches already find it where it is drawn.
    clearance.Apply();
    return clearance;
}

engine::Text& MakeText(engine::World& w, const std::string& name, engine::GameObject& parent, const std::string& text,
                       float fontSize, glm::vec2 at, glm::vec2 size, Anchor where, engine::Color color) {
    auto& t = Rect(w, name, parent, at, size, where).gameObject().AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    // A label lets touches through, so text laid over a button does not block it.
    t.raycastTarget = false;
    return t;
}

}  // namespace scenes::ui
