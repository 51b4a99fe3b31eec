/*
 * Keeps the active state of an object in step with its parents and hands new components to the
 * world. The effective state is cached against the world's hierarchy version, so a change must
 * raise that version before the state is asked again.
 */
#include "engine/game_object.h"

#include "engine/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    const std::uint64_t now = world_->hierarchyVersion();
    if (activeMemoVersion_ == now) return activeMemo_;
    const Transform* parent = transform_.parent();
    activeMemo_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    activeMemoVersion_ = now;
    return activeMemo_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Taken before the flag changes, for PropagateActive to compare with.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    world_->HierarchyChanged();
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so the world is
    // not told.
    if (now != wasActive) world_->OnActiveChanged(*this, now);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // Added to an object on its way out: it goes with it and hears nothing.
    if (destroyed_) component->destroyed_ = true;
    components_.push_back(std::move(component));
    world_->OnAttached(*components_.back());
}

}  // namespace engine
