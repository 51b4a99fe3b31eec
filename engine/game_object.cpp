#include "engine/game_object.h"

#include "engine/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool was = activeInHierarchy();
    activeSelf_ = value;
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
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
