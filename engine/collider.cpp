#include "engine/collider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace engine {

namespace {

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }

}  // namespace

Collider::~Collider() {
    // Normally OnDestroy has already left the physics space; this only covers a collider
    // that goes without one.
    if (physics_) physics_->Forget(*this);
}

void Collider::Awake() {
    if (!physics_) world().physics().Register(*this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

bool Collider::OverlapPoint(glm::vec2 worldPoint) {
    Refresh();
    if (!hasShape_) return false;
    b2Transform identity;
    identity.SetIdentity();
    return shape().TestPoint(identity, ToB2(worldPoint));
}

float Collider::depth() {
    Refresh();
    return depth_;
}

void Collider::Refresh() {
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec3 size = shapeSize();
    if (built_ && m == builtMatrix_ && size == builtSize_ && offset == builtOffset_) return;
    built_ = true;
    builtMatrix_ = m;
    builtSize_ = size;
    builtOffset_ = offset;
    proxyStale_ = true;
    changed_ = true;

    const glm::vec3 centre = is3D_ ? offset : glm::vec3(offset.x, offset.y, 0.0f);
    depth_ = (m * glm::vec4(centre, 1.0f)).z;
    hasShape_ = BuildShape(m);
    if (hasShape_) {
        b2Transform identity;
        identity.SetIdentity();
        shape().ComputeAABB(&aabb_, identity, 0);
    }
}

namespace {

// Tolerance for "no area", scaled to the points' spread.
float AreaTolerance(const glm::vec2* p, int n) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return -1.0f;
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
    }
    const float ext = std::max(hi.x - lo.x, hi.y - lo.y);
    return 1e-6f * ext * ext;
}

// Counter-clockwise vertices into a polygon with no skin; false when it has no area.
bool Fill(const glm::vec2* h, int m, float eps, b2PolygonShape& out) {
    float area = 0.0f;
    b2Vec2 centroid(0.0f, 0.0f);
    for (int i = 0; i < m; ++i) {
        out.m_vertices[i] = ToB2(h[i]);
        b2Vec2 edge = ToB2(h[(i + 1) % m] - h[i]);
        b2Vec2 normal(edge.y, -edge.x);
        normal.Normalize();
        out.m_normals[i] = normal;
        // Fan from the first vertex.
        if (i >= 1 && i + 1 < m) {
            float a = 0.5f * Cross(h[0], h[i], h[i + 1]);
            area += a;
            centroid += (a / 3.0f) * ToB2(h[0] + h[i] + h[i + 1]);
        }
    }
    if (!(area > eps)) return false;
    out.m_count = m;
    out.m_radius = 0.0f;  // exact edges: no polygon skin
    out.m_centroid = (1.0f / area) * centroid;
    return true;
}

}  // namespace

bool Collider::MakeQuad(const glm::vec2* corners, b2PolygonShape& out) {
    const float eps = AreaTolerance(corners, 4);
    if (!(eps > 0.0f)) return false;
    // A mirrored object turns the corners clockwise.
    if (Cross(glm::vec2(0.0f), corners[2] - corners[0], corners[3] - corners[1]) >= 0.0f)
        return Fill(corners, 4, eps, out);
    const glm::vec2 ccw[4] = {corners[3], corners[2], corners[1], corners[0]};
    return Fill(ccw, 4, eps, out);
}

bool Collider::MakePolygon(const glm::vec2* points, int count, b2PolygonShape& out) {
    // Andrew's monotone chain; written out because b2PolygonShape::Set falls back to a
    // unit box on degenerate input, where we want "no shape".
    std::array<glm::vec2, b2_maxPolygonVertices> p{};
    const int n = std::min(count, static_cast<int>(p.size()));
    if (n < 3) return false;
    const float eps = AreaTolerance(points, n);
    if (!(eps > 0.0f)) return false;
    std::copy(points, points + n, p.begin());
    std::sort(p.begin(), p.begin() + n,
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::array<glm::vec2, 2 * b2_maxPolygonVertices> h{};
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= eps) --k;
        h[k++] = p[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(h[k - 2], h[k - 1], p[i]) <= eps) --k;
        h[k++] = p[i];
    }
    const int m = k - 1;  // the last point repeats the first
    return m >= 3 && Fill(h.data(), m, eps, out);
}

}  // namespace engine
