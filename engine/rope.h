#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/color.h"
#include "engine/drawable.h"
#include "engine/ref.h"

namespace engine {

// A verlet rope hanging between two anchors, stepped on the fixed clock and drawn as a
// thick line. Hide it with its object's active flag or its enabled flag.
class Rope : public Drawable {
public:
    // An end of the rope: a transform (plus a local offset on it) or a fixed world point.
    struct Anchor {
        Ref<Transform> transform;
        glm::vec3 point{0.0f};  // world point, or the local offset when a transform is set
        static Anchor At(const glm::vec3& worldPoint) { return {nullptr, worldPoint}; }
        static Anchor On(Transform& t, const glm::vec3& localOffset = glm::vec3(0.0f)) { return {&t, localOffset}; }
    };

    int pointCount = 16;
    // Total rest length; 0 takes the anchors' distance times slack, measured once per
    // SetAnchors.
    float length = 0.0f;
    float slack = 1.2f;
    int iterations = 8;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float damping = 0.98f;  // share of the velocity kept each step
    Color color = Color::Hex(0xC0392B);
    float width = 0.15f;  // world units

    void SetAnchors(const Anchor& start, const Anchor& end);
    void SetAnchors(Transform& start, Transform& end) { SetAnchors(Anchor::On(start), Anchor::On(end)); }
    void SetAnchors(const glm::vec3& start, const glm::vec3& end) { SetAnchors(Anchor::At(start), Anchor::At(end)); }
    // Lays the rope straight between its anchors (SetAnchors and showing the rope do too).
    void Reset();

    const std::vector<glm::vec3>& points() const { return points_; }
    glm::vec3 startPosition() const { return Resolve(start_, startFollows_, startLast_); }
    glm::vec3 endPosition() const { return Resolve(end_, endFollows_, endLast_); }
    float segmentLength() const { return segment_; }
    // One verlet step of dt seconds.
    void Step(float dt);

    void OnEnable() override;
    void FixedUpdate() override;
    // Keeps the ends on anchors that moved after the last fixed step.
    void LateUpdate() override;
    void Draw(RenderContext& context) override;

private:
    glm::vec3 Resolve(const Anchor& a, bool follows, const glm::vec3& last) const;
    void PinEnds();
    bool NeedsReset() const;

    Anchor start_, end_;
    bool anchored_ = false;  // unset ends sit at the rope's own position
    bool startFollows_ = false, endFollows_ = false;
    // Where a transform anchor was last seen, kept if its object goes away.
    glm::vec3 startLast_{0.0f}, endLast_{0.0f};
    std::vector<glm::vec3> points_, previous_;
    float segment_ = 0.0f;
    float measured_ = 0.0f;  // the automatic rest length, 0 until measured
};

}  // namespace engine
