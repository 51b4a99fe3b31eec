#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/edge_clearance.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Small builder helpers for user-interface trees, shared by every scene builder.
namespace scenes::ui {

// Where a rectangle hangs in its parent: anchor point and pivot, both 0..1 from bottom left.
struct Anchor {
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
};
inline constexpr Anchor kCentre{};
inline constexpr Anchor kBottomLeft{{0, 0}, {0, 0}};
inline constexpr Anchor kBottomCentre{{0.5f, 0}, {0.5f, 0}};
inline constexpr Anchor kBottomRight{{1, 0}, {1, 0}};
inline constexpr Anchor kTopLeft{{0, 1}, {0, 1}};
inline constexpr Anchor kTopCentre{{0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor kTopRight{{1, 1}, {1, 1}};

engine::Canvas& MakeCanvas(engine::World& w, const std::string& name, int sortingOrder);
// A rectangle of `size` canvas units, its pivot `at` from its anchor point.
engine::RectTransform& Rect(engine::World& w, const std::string& name, engine::GameObject& parent, glm::vec2 at,
                            glm::vec2 size, Anchor where = kCentre);
// A rectangle filling its parent.
engine::RectTransform& Fill(engine::World& w, const std::string& name, engine::GameObject& parent);
// A background drawn at the design size (the canvas's reference resolution) in the middle
// of the screen, its edges carried out to the screen's edges: what is laid out over it in
// design units stays on its art on every screen shape, and no bare strips show. Art drawn
// with a bleed (a margin around the design area, so the wide and tall screens see more of
// the picture, not stretched edges) gives its whole size in design units as artSize; the
// design area sits in its middle.
engine::Image& Backdrop(engine::World& w, const std::string& name, engine::GameObject& parent,
                        const std::string& sprite, glm::vec2 artSize = glm::vec2(0.0f));
engine::Image& MakeImage(engine::World& w, const std::string& name, engine::GameObject& parent,
                         const std::string& sprite, glm::vec2 at, glm::vec2 size, Anchor where = kCentre);
engine::Button& MakeButton(engine::World& w, const std::string& name, engine::GameObject& parent,
                           const std::string& sprite, glm::vec2 at, glm::vec2 size, Anchor where = kCentre);
// Keeps a corner control (a child of its canvas) 8.5 mm in from the screen edges it is
// anchored to and, given `follows`, a finger's gap beside that control; round art gets a
// round hit area, so a spin never carries it further out.
engine::EdgeClearance& ClearOfEdges(engine::GameObject& control, engine::EdgeClearance* follows = nullptr);

engine::Text& MakeText(engine::World& w, const std::string& name, engine::GameObject& parent, const std::string& text,
                       float fontSize, glm::vec2 at, glm::vec2 size, Anchor where = kCentre,
                       engine::Color color = engine::Color::Hex(0x2B2B3A));

}  // namespace scenes::ui
