/*
 * Simulates a rope as a chain of points and draws it as a strip of triangles. Each fixed step
 * carries the inner points on by their last movement plus gravity, pins the ends to their anchors,
 * then pulls the segments towards equal length over several passes. LateUpdate pins the ends once
 * more, so the strip meets anchors that moved after the last fixed step. A change of pointCount
 * rebuilds the chain as a straight line.
 */
#include "engine/rope.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl_color.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render_context.h"
#include "engine/world.h"

namespace engine {

namespace {
constexpr int kMinPoints = 2;
constexpr float kTiny = 1e-6f;

}  // namespace

void Rope::SetAnchors(const Anchor& start, const Anchor& end) {
    start_ = start;
    end_ = end;
    anchored_ = true;
    // Remembered apart from the transform itself, so that one destroyed later can be told from one
    // never given.
    startFollows_ = static_cast<bool>(start.transform);
    endFollows_ = static_cast<bool>(end.transform);
    startLast_ = Resolve(start_, startFollows_, start_.point);
    endLast_ = Resolve(end_, endFollows_, end_.point);
    // Forces Reset to measure the new distance.
    measured_ = 0.0f;
    Reset();
}

// With a transform, the point is in its local space; without one, it is a world position. Once a
// followed transform is gone, the end stays at `last`, since the local point would mean nothing in
// world space.
glm::vec3 Rope::Resolve(const Anchor& a, bool follows, const glm::vec3& last) const {
    if (!anchored_) return transform().position();
    if (!follows) return a.point;
    if (Transform* t = a.transform.get()) return t->TransformPoint(a.point);
    return last;
}

// Needs a non-empty chain, so callers run Reset first when NeedsReset says so.
void Rope::PinEnds() {
    startLast_ = startPosition();
    endLast_ = endPosition();
    points_.front() = previous_.front() = startLast_;
    points_.back() = previous_.back() = endLast_;
}

bool Rope::NeedsReset() const { return points_.size() != static_cast<std::size_t>(std::max(kMinPoints, pointCount)); }

void Rope::Reset() {
    auto n = static_cast<std::size_t>(std::max(kMinPoints, pointCount));
    glm::vec3 a = startPosition(), b = endPosition();
    // Anchors 4 units apart with a slack of 1.25 measure 5, which over 11 points makes segments of
    // 0.5. A positive measure is kept by later resets, even if the anchors have moved.
    if (length <= 0.0f && measured_ <= 0.0f) measured_ = glm::distance(a, b) * std::max(1.0f, slack);
    float total = length > 0.0f ? length : measured_;
    segment_ = total / static_cast<float>(n - 1);
    points_.resize(n);
    for (std::size_t i = 0; i < n; ++i) points_[i] = a + (b - a) * (static_cast<float>(i) / static_cast<float>(n - 1));
    // Equal positions mean zero velocity.
    previous_ = points_;
}

void Rope::Step(float dt) {
    if (NeedsReset()) Reset();
    glm::vec3 pull = gravity * dt * dt;
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
        // Velocity is not stored: it is the movement since the last step, reduced by damping.
        glm::vec3 velocity = (points_[i] - previous_[i]) * damping;
        previous_[i] = points_[i];
        points_[i] += velocity + pull;
    }
    PinEnds();
    // Ends are pinned: a segment touching one moves only its free point.
    std::size_t last = points_.size() - 1;
    for (int k = 0; k < iterations; ++k) {
        for (std::size_t i = 0; i < last; ++i) {
            glm::vec3 d = points_[i + 1] - points_[i];
            float len = glm::length(d);
            // Points that coincide give no direction and would divide by zero.
            if (len < kTiny) continue;
            // The excess along the segment: at length 0.75 and a target of 0.5 it is 0.25, so two
            // free points move 0.125 each, or a single free one the whole 0.25.
            glm::vec3 fix = d * ((len - segment_) / len);
            bool pinA = i == 0, pinB = i + 1 == last;
            if (pinA && pinB) continue;
            if (pinA)
                points_[i + 1] -= fix;
            else if (pinB)
                points_[i] += fix;
            else {
                points_[i] += fix * 0.5f;
                points_[i + 1] -= fix * 0.5f;
            }
        }
    }
}

// A rope shown again starts calm instead of whipping from where it was hidden.
void Rope::OnEnable() { Reset(); }

void Rope::FixedUpdate() { Step(world().time().fixedDeltaTime); }

void Rope::LateUpdate() {
    if (NeedsReset()) Reset();
    PinEnds();
}

void Rope::Draw(RenderContext& ctx) {
    if (!ctx.sdl || !ctx.camera || points_.size() < 2 || !isActiveAndEnabled()) return;
    float upp = ctx.camera->unitsPerPixel();
    if (upp <= 0.0f || width <= 0.0f) return;
    // World units to pixels: a width of 0.1 at 0.01 units per pixel gives 5 on each side.
    float half = 0.5f * width / upp;
    Color col = color.Clamped();
    SDL_Color c = ToSdlColor(col);

    std::vector<glm::vec2> screen;
    screen.reserve(points_.size());
    for (const auto& p : points_) screen.push_back(ctx.camera->WorldToScreenPoint(p));

    // A strip with one pair of vertices per point, turned along the neighbours' direction,
    // so bends have no gaps.
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    std::size_t n = screen.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Inner points use both neighbours, the two ends only the one they have.
        glm::vec2 d = screen[std::min(i + 1, n - 1)] - screen[i == 0 ? 0 : i - 1];
        float len = glm::length(d);
        glm::vec2 normal = len > kTiny ? glm::vec2(-d.y, d.x) / len : glm::vec2(0.0f, 1.0f);
        glm::vec2 l = screen[i] + normal * half, r = screen[i] - normal * half;
        verts.push_back({{l.x, l.y}, c, {0.0f, 0.0f}});
        verts.push_back({{r.x, r.y}, c, {0.0f, 0.0f}});
        if (i + 1 < n) {
            // Each point adds two vertices, so segment i spans vertices 2i to 2i + 3, split into
            // two triangles sharing an edge.
            int b = static_cast<int>(2 * i);
            for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(b + k);
        }
    }
    if (ctx.trace) {
        TracedDraw d;
        d.vertices = verts;
        d.indices = indices;
        ctx.Trace(std::move(d));
    }
    // Put back after the draw, so later fills on this renderer keep their blend mode.
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(ctx.sdl, &previous);
    SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(ctx.sdl, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_SetRenderDrawBlendMode(ctx.sdl, previous);
}

}  // namespace engine
