#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/rect_transform.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct RenderContext;

// What a graphic gets when its canvas draws it.
struct UiDrawContext {
    RenderContext* render = nullptr;
    glm::mat3 toScreen{1.0f};  // the element's own space to screen pixels
    Rect rect;  // the element's rectangle in its own space
    float alpha = 1.0f;  // from the CanvasGroups above
    float pixelsPerUnit = 1.0f;  // screen pixels per unit of the element's own space (vertical)
};

// Base of every drawn UI element. Needs a RectTransform on the same object; drawn by the
// canvas above it. A raycastTarget is what the pointer hits (and what blocks the UI behind).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // The pointer hits the ellipse inside the rectangle: a round button's corners are not the
    // button, and a round button that spins never reaches further out.
    bool roundHitArea = false;
    // Multiplied into color when drawn; a button or slider sets it for its pressed and
    // disabled looks, so the colour the game sets stays as set.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    // Whether a point of the element's own space is on its hit area.
    bool HitsAt(glm::vec2 local, const Rect& rect) const;
    virtual void DrawGraphic(const UiDrawContext& context) = 0;

protected:
    // color x tint x the group alpha, clamped to 0..1.
    Color DrawColor(const UiDrawContext& context) const;
    // Draws the part `local` of the element's space; uvMin/uvMax pick the part of the texture
    // (v down) that lands on it. A null texture fills with the colour. sprite names the
    // texture's file for a frame trace.
    static void DrawQuad(const UiDrawContext& context, const Rect& local, SDL_Texture* texture, Color c,
                         glm::vec2 uvMin = glm::vec2(0.0f), glm::vec2 uvMax = glm::vec2(1.0f),
                         const std::string& sprite = {});
};

}  // namespace engine
