#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"

namespace engine {

class GameObject;

// Position, rotation and scale of one object relative to its parent. The euler angles in
// degrees are the source of truth (a tween to -360 really spins); matrices are derived
// with the rotation applied z first, then x, then y.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform() override;

    GameObject& gameObject() const { return *owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::vec3& localEulerAngles() const { return localEuler_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void SetLocalEulerAngles(const glm::vec3& e) { localEuler_ = e; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& worldPosition);
    // World euler angles. While every ancestor turns only about z the numbers add up
    // exactly; otherwise they are extracted from the world matrix.
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& worldEuler);
    // Product of the scales up the chain (exact for unrotated parents).
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the object stays where it is on screen.
    void SetParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Direct child by name; a path "a/b" descends.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    static glm::mat4 RotationMatrix(const glm::vec3& eulerDegrees);

private:
    bool OnlyZRotationsAbove() const;
    // A local axis in world space, of unit length.
    glm::vec3 Direction(const glm::vec3& axis) const;
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localEuler_{0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
