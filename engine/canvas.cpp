/*
 * Walks a canvas's objects from parent to child, and uses that walk to draw, to find what lies
 * under a point and to tell whether the canvas covers the screen. Each UiNode carries the layout,
 * alpha, raycast flag and clip gathered from its ancestors, so a visitor need not look upwards.
 * Canvas space starts at the bottom left with y up, and toScreen turns it into pixels. Later
 * visits draw over earlier ones, which is why Raycast reverses its hits.
 */
#include "engine/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/graphic.h"
#include "engine/image.h"
#include "engine/sdl_color.h"
#include "engine/rect_mask_2d.h"
#include "engine/render_context.h"
#include "engine/world.h"

namespace engine {

namespace {

Rect BoundingBox(const std::array<glm::vec2, 4>& c) {
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo, hi - lo};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    const glm::vec2 hi = glm::min(a.max(), b.max());
    // Boxes that do not meet get size 0, not a negative one: 0..10 against 20..30 gives lo 20, hi
    // 10 and a size of 0.
    return Rect{lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

void ApplyGroup(const GameObject& go, UiNode& n) {
    auto* g = go.GetComponent<CanvasGroup>();
    if (!g || !g->isActiveAndEnabled()) return;
    // Alpha multiplies down the tree, so 0.5 inside 0.5 shows at 0.25. Once a group stops blocking
    // raycasts, no group below can turn that back on.
    n.alpha *= g->alpha;
    n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
}

using Visit = std::function<void(const UiNode&)>;

// depthLeft counts the levels still to visit below parent (negative: all of them).
void WalkChildren(const UiNode& parent, const Visit& visit, int depthLeft = -1) {
    // A negative depth only moves further from 0, so it never stops the walk; 2 visits children
    // and grandchildren.
    if (depthLeft == 0) return;
    bool clipped = parent.clipped;
    Rect clip = parent.clip;
    if (auto* m = parent.object->GetComponent<RectMask2D>(); m && m->isActiveAndEnabled()) {
        // The mask clips what is below its object, not the object itself. A turned mask clips to
        // the upright box around it, and nested masks can only narrow the clip.
        const Rect own = BoundingBox(RectTransform::Corners(parent.layout.rect, parent.layout.toCanvas));
        clip = clipped ? Intersect(clip, own) : own;
        clipped = true;
    }
    // By index, not by copy: a draw that re-parents something cannot leave us reading freed memory.
    const std::vector<Transform*>& children = parent.object->transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Transform* child = children[i];
        GameObject& go = child->gameObject();
        if (!go.activeSelf() || go.destroyed()) continue;
        if (go.GetComponent<Canvas>()) continue;  // a nested canvas draws itself
        UiNode n;
        n.object = &go;
        n.layout = RectTransform::Place(parent.layout, go.GetComponent<RectTransform>(), *child);
        n.alpha = parent.alpha;
        n.blocksRaycasts = parent.blocksRaycasts;
        n.clipped = clipped;
        n.clip = clip;
        ApplyGroup(go, n);
        visit(n);
        WalkChildren(n, visit, depthLeft - 1);
    }
}

// An opaque plain fill (no picture) over the whole screen, unclipped.
bool CoversScreen(const UiNode& node, const glm::mat3& toScreen, glm::vec2 screen) {
    if (node.clipped) return false;
    for (const auto& c : node.object->components()) {
        const auto* image = dynamic_cast<const Image*>(c.get());
        if (!image || !image->isActiveAndEnabled() || !image->sprite.empty() || image->fillAmount < 1.0f) continue;
        // The test is on the final alpha byte, after the node's inherited alpha, so a fading panel
        // does not count as covering.
        if (ColorByte(image->color.a * image->tint.a * node.alpha) != 255) continue;
        const glm::mat3 m = toScreen * node.layout.toCanvas;
        const auto corners = RectTransform::Corners(node.layout.rect, m);
        const glm::vec2 a = corners[0], b = corners[2];
        constexpr float kSlack = 1e-3f;
        // Opposite corners describe the filled area only if the edges run along the screen axes;
        // the second test admits quarter turns.
        const bool upright =
            std::abs(corners[0].x - corners[3].x) < kSlack || std::abs(corners[0].y - corners[3].y) < kSlack;
        const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        if (upright && lo.x <= kSlack && lo.y <= kSlack && hi.x >= screen.x - kSlack && hi.y >= screen.y - kSlack)
            return true;
    }
    return false;
}

}  // namespace

glm::vec2 Canvas::ScreenOf(const World& world) { return glm::vec2(world.screenSize()); }

float Canvas::ScaleFactor(glm::vec2 screenPx) const {
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    // The smaller ratio lets the whole reference area fit: 1920x1080 on a 1024x768 screen takes
    // 0.533, not 0.711.
    if (scaleMode == ScaleMode::Expand)
        return std::min(std::max(screenPx.x, 1.0f) / ref.x, std::max(screenPx.y, 1.0f) / ref.y);
    const float logW = std::log2(std::max(screenPx.x, 1.0f) / ref.x);
    const float logH = std::log2(std::max(screenPx.y, 1.0f) / ref.y);
    // Blending logarithms treats growing and shrinking alike: ratios 2 and 0.5 at a match of 0.5
    // give 1, where a plain mean would give 1.25.
    return std::exp2(logW + (logH - logW) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

float Canvas::scaleFactor() const { return ScaleFactor(ScreenOf(world())); }

glm::vec2 Canvas::size() const { return ScreenOf(world()) / scaleFactor(); }

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
    const float s = scaleFactor();
    return {screen.x / s, (ScreenOf(world()).y - screen.y) / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
    const float s = scaleFactor();
    return {p.x * s, ScreenOf(world()).y - p.y * s};
}

UiLayout Canvas::rootLayout(glm::vec2 screenPx) const {
    UiLayout l;
    l.rect = Rect{glm::vec2(0.0f), screenPx / ScaleFactor(screenPx)};
    return l;
}

void Canvas::Walk(glm::vec2 screenPx, const std::function<void(const UiNode&)>& visit) const {
    UiNode root;
    root.object = &gameObject();
    root.layout = rootLayout(screenPx);
    ApplyGroup(gameObject(), root);
    visit(root);
    WalkChildren(root, visit);
}

void Canvas::Draw(RenderContext& context) {
    SDL_Renderer* sdl = context.sdl;
    if (!sdl) return;
    const glm::vec2 screen =
        context.output.x > 0 && context.output.y > 0 ? glm::vec2(context.output) : ScreenOf(world());
    // Scale and flip must both use the size being drawn to, which may differ from the world's
    // screen.
    const glm::mat3 toScreen = RectTransform::CanvasToScreen(ScaleFactor(screen), screen.y);

    const bool hadClip = SDL_RenderIsClipEnabled(sdl) == SDL_TRUE;
    SDL_Rect savedClip{};
    SDL_RenderGetClipRect(sdl, &savedClip);
    // Puts back the caller's clip, or none if clipping was off.
    auto restoreClip = [&] { SDL_RenderSetClipRect(sdl, hadClip ? &savedClip : nullptr); };

    Walk(screen, [&](const UiNode& node) {
        const auto& components = node.object->components();
        const bool drawsSomething = std::any_of(components.begin(), components.end(), [](const auto& c) {
            return dynamic_cast<const Graphic*>(c.get()) != nullptr;
        });
        if (!drawsSomething) return;
        if (node.clipped) {
            const Rect box = BoundingBox(RectTransform::Corners(node.clip, toScreen));
            // Rounding outwards keeps partly covered edge pixels: 10.4 to 20.2 becomes 10 to 21, a
            // width of 11.
            SDL_Rect r{static_cast<int>(std::floor(box.min.x)), static_cast<int>(std::floor(box.min.y)), 0, 0};
            r.w = static_cast<int>(std::ceil(box.max().x)) - r.x;
            r.h = static_cast<int>(std::ceil(box.max().y)) - r.y;
            if (r.w <= 0 || r.h <= 0) return;
            SDL_RenderSetClipRect(sdl, &r);
        } else {
            // The node before may have left its mask's clip set.
            restoreClip();
        }
        UiDrawContext dc;
        dc.render = &context;
        dc.toScreen = toScreen * node.layout.toCanvas;
        dc.rect = node.layout.rect;
        dc.alpha = node.alpha;
        // The length of the transformed y axis is the pixels per unit even when the node is
        // turned.
        dc.pixelsPerUnit = glm::length(glm::vec2(dc.toScreen[1]));
        // By index: a graphic may add components while it draws.
        for (std::size_t i = 0; i < components.size(); ++i)
            if (auto* g = dynamic_cast<Graphic*>(components[i].get()); g && g->isActiveAndEnabled()) g->DrawGraphic(dc);
    });
    restoreClip();
}

bool Canvas::HidesWhatIsBehind(const RenderContext& context) const {
    if (!isActiveAndEnabled() || context.output.x <= 0 || context.output.y <= 0) return false;
    const glm::vec2 screen(context.output);
    const glm::mat3 toScreen = RectTransform::CanvasToScreen(ScaleFactor(screen), screen.y);
    UiNode root;
    root.object = &gameObject();
    root.layout = rootLayout(screen);
    ApplyGroup(gameObject(), root);
    // Overlays are panels near the top of their canvas: two levels are enough to look at.
    constexpr int kLevels = 2;
    // WalkChildren starts below the root, so the root is tested by itself. A fill deeper than
    // kLevels goes unnoticed, and the answer is then false.
    bool covered = CoversScreen(root, toScreen, screen);
    WalkChildren(
        root, [&](const UiNode& n) { covered = covered || CoversScreen(n, toScreen, screen); }, kLevels);
    return covered;
}

void Canvas::Raycast(glm::vec2 screen, std::vector<RaycastResult>& out) {
    if (!isActiveAndEnabled()) return;
    const glm::vec2 p = ScreenToCanvas(screen);
    std::vector<RaycastResult> hits;
    Walk(ScreenOf(world()), [&](const UiNode& node) {
        if (!node.blocksRaycasts || (node.clipped && !node.clip.Contains(p))) return;
        const glm::mat3& m = node.layout.toCanvas;
        if (std::abs(glm::determinant(m)) < 1e-12f) return;  // scaled to nothing
        // Going back into the node's own space lets a turned or scaled rectangle be tested as a
        // plain one.
        const glm::vec2 local = RectTransform::Apply(glm::inverse(m), p);
        if (!node.layout.rect.Contains(local)) return;
        for (Graphic* g : node.object->GetComponents<Graphic>()) {
            if (!g->raycastTarget || !g->isActiveAndEnabled() || !g->HitsAt(local, node.layout.rect)) continue;
            hits.push_back({node.object, g, this});
            // One hit per object is enough; the first graphic that accepts the point stands for
            // it.
            break;
        }
    });
    // Reversed so that what is drawn last comes first, after whatever out already holds.
    out.insert(out.end(), hits.rbegin(), hits.rend());
}

}  // namespace engine
