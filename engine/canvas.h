#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/rect_transform.h"
#include "engine/screen_drawable.h"

namespace engine {

class GameObject;
class Graphic;
class Canvas;

// One element met while walking a canvas, with what its ancestors hand down.
struct UiNode {
    GameObject* object = nullptr;
    UiLayout layout;
    float alpha = 1.0f;  // product of the CanvasGroup alphas above
    bool blocksRaycasts = true;  // no CanvasGroup above switched ray casts off
    bool clipped = false;  // a RectMask2D above limits it to clip
    Rect clip;  // canvas space
};

// A ray cast hit: valid until objects are destroyed or moved.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// A screen-space canvas: the root of a tree of UI elements, drawn after the world by
// sortingOrder. Its rectangle is the whole screen in canvas units. With the default
// ScaleMode::Expand the reference resolution always fits whole: a screen wider than it
// matches its height (a 2520x1080 canvas at 21:9), a narrower one matches its width (a
// 1920x1440 canvas at 4:3, 1920x1920 on a square), so what is laid out in the reference
// area is always on screen and the extra room goes to the edges. ScaleMode::Match blends
// matching the width (matchWidthOrHeight = 0) and the height (1) on a log scale.
//
// Within a canvas elements are drawn parent first, then children in sibling order; later
// ones are in front. A nested canvas draws its own subtree by its own sortingOrder, on the
// full screen.
class Canvas : public ScreenDrawable {
public:
    enum class ScaleMode { Expand, Match };

    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    ScaleMode scaleMode = ScaleMode::Expand;
    float matchWidthOrHeight = 1.0f;

    // Screen pixels per canvas unit on a screen of this size (the world's screen if omitted).
    float ScaleFactor(glm::vec2 screenPx) const;
    float scaleFactor() const;
    // The canvas size in canvas units.
    glm::vec2 size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    // Layout of the canvas object itself: the whole screen, pivot at the bottom left.
    UiLayout rootLayout(glm::vec2 screenPx) const;

    void Draw(RenderContext& context) override;
    // An opaque plain fill over the whole screen near the top of the tree (a loading panel).
    bool HidesWhatIsBehind(const RenderContext& context) const override;

    // Visits the canvas and every active element under it, back to front.
    void Walk(glm::vec2 screenPx, const std::function<void(const UiNode&)>& visit) const;
    // Appends the ray cast targets under the point (screen pixels), front-most first.
    void Raycast(glm::vec2 screen, std::vector<RaycastResult>& out);

    static glm::vec2 ScreenOf(const World& world);
};

}  // namespace engine
