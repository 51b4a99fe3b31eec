/*
 * Keeps the object tree and derives world values from each object's local position, angles and
 * scale. Nothing is cached: every world query walks the parent links again, so its cost grows with
 * depth and a changed ancestor shows at once. World setters do the reverse and store a local value
 * that gives the requested one under the current parent. parent_ and children_ mirror each other,
 * so code that changes one has to change the other and report it through HierarchyChanged.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

namespace {
constexpr float kEpsilon = 1e-6f;
}

// Children are not destroyed here but become roots. Their local values stay as they are and from
// then on count as world values. The owner and its world must still be usable at this point.
Transform::~Transform() {
    DetachFromParent();
    for (auto* c : children_) c->parent_ = nullptr;
    if (!children_.empty()) owner_->world().HierarchyChanged();
}

glm::mat4 Transform::RotationMatrix(const glm::vec3& e) {
    // z first, then x, then y: R = Ry * Rx * Rz.
    return glm::eulerAngleYXZ(glm::radians(e.y), glm::radians(e.x), glm::radians(e.z));
}

// Translation * rotation * scale, so a point is scaled first and moved last. Zero angles skip the
// trigonometry.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    if (localEuler_ != glm::vec3(0.0f)) m *= RotationMatrix(localEuler_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = localMatrix();
    // Each ancestor goes on the left, so the root's matrix is applied last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

// Needs a scale other than zero on every axis up the chain, or there is no inverse.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

// Looks at the ancestors only; the object's own x and y angles do not matter here.
bool Transform::OnlyZRotationsAbove() const {
    for (const Transform* p = parent_; p; p = p->parent_)
        if (std::abs(p->localEuler_.x) > kEpsilon || std::abs(p->localEuler_.y) > kEpsilon) return false;
    return true;
}

glm::vec3 Transform::eulerAngles() const {
    if (!parent_) return localEuler_;
    if (OnlyZRotationsAbove()) {
        glm::vec3 e = localEuler_;
        // Plain sums keep full turns: 20 under a parent at 350 gives 370, not 10.
        for (const Transform* p = parent_; p; p = p->parent_) e.z += p->localEuler_.z;
        return e;
    }
    glm::mat4 r(1.0f);
    // Built from rotations alone, so scale cannot distort the extracted angles. Extraction gives
    // an equivalent set of angles, and whole turns are lost.
    for (const Transform* t = this; t; t = t->parent_) r = RotationMatrix(t->localEuler_) * r;
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(r, y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

void Transform::SetEulerAngles(const glm::vec3& worldEuler) {
    if (!parent_) {
        localEuler_ = worldEuler;
        return;
    }
    if (OnlyZRotationsAbove()) {
        glm::vec3 e = worldEuler;
        // The inverse of the sum in eulerAngles: 370 asked for under a parent at 350 stores 20.
        for (const Transform* p = parent_; p; p = p->parent_) e.z -= p->localEuler_.z;
        localEuler_ = e;
        return;
    }
    glm::mat4 parentRot(1.0f);
    for (const Transform* p = parent_; p; p = p->parent_) parentRot = RotationMatrix(p->localEuler_) * parentRot;
    // The transpose of a pure rotation is its inverse, so this takes the parents' rotation out of
    // the world one.
    glm::mat4 local = glm::transpose(parentRot) * RotationMatrix(worldEuler);
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(local, y, x, z);
    localEuler_ = glm::degrees(glm::vec3(x, y, z));
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

glm::vec3 Transform::Direction(const glm::vec3& axis) const {
    // With w = 0 the translation drops out, as a direction has no place.
    const glm::vec3 v(localToWorldMatrix() * glm::vec4(axis, 0.0f));
    const float len = glm::length(v);
    if (len > kEpsilon && std::isfinite(len)) return v / len;
    // Scaled to nothing on that axis: the rotations alone still say where it points.
    glm::mat4 r(1.0f);
    for (const Transform* t = this; t; t = t->parent_) r = RotationMatrix(t->localEuler_) * r;
    return glm::vec3(r * glm::vec4(axis, 0.0f));
}

glm::vec3 Transform::right() const { return Direction({1, 0, 0}); }

glm::vec3 Transform::up() const { return Direction({0, 1, 0}); }

// Local values are left alone, so the object jumps in the world unless the caller restores its
// place, as SetParent does.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    owner_->world().HierarchyChanged();
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Refuse cycles: an object cannot become its own descendant.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
    // All of this depends on the old chain of parents and has to be read before the link is cut.
    bool wasActive = owner_->activeInHierarchy();
    glm::vec3 worldPos = position();
    glm::vec3 worldEuler = eulerAngles();
    glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    owner_->world().HierarchyChanged();
    if (newParent) newParent->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 stores 0.5. Under a parent scaled to nothing no
        // factor would do, so the world scale itself is stored.
        for (int i = 0; i < 3; ++i) localScale_[i] = std::abs(ps[i]) > kEpsilon ? worldScale[i] / ps[i] : worldScale[i];
    }
    owner_->PropagateActive(wasActive);
    // Put under an object on its way out (say from its OnDestroy): it goes with it.
    if (newParent && newParent->owner_->destroyed() && !owner_->destroyed()) owner_->world().Destroy(*owner_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts the siblings without this one: moving A in A, B, C to 1 gives B, A, C. Too
    // large an index means last.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->owner_->name() != head || c->owner_->destroyed()) continue;
        if (slash == std::string_view::npos) return c;
        // Siblings may share a name, so a branch without the rest of the path does not end the
        // search.
        if (auto* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// An object is not a child of itself, which is why SetParent tests for that case separately.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

}  // namespace engine
