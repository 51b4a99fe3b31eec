/*
 * Ties a transform, a name, a tag and an active flag to a list of owned components, and offers
 * typed searches over them. The searches use dynamic_cast, so they accept an interface or base
 * class as well as a concrete type, and they skip destroyed components. Searches through children
 * or parents follow the transform links and repeat the single-object search at each step.
 */
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class World;

// A named thing in a scene: a transform, a tag, an active flag and components.
// Created and owned by the World; destroy it with World::Destroy.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // The reference is taken before ownership moves to Attach and stays good, since moving a
        // unique_ptr does not move the component.
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        // The first match in the order of adding wins; null if there is none.
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search of its whole branch, which loses nothing, as its
        // children are inactive in the hierarchy too.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object, not at its parent, and does not look at the active state.
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }

    // The raw list, including components already marked destroyed, so callers filter for
    // themselves. Adding a component may reallocate it and break a loop over it.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool persistent() const { return persistent_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        // Own components come before those of the children, the same order in which
        // GetComponentInChildren searches.
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (auto* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    // Takes the activeInHierarchy() value from before the change; the world's version must have
    // been raised by then.
    void PropagateActive(bool wasActive);

    // Not owned; the world owns the object.
    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    bool activeSelf_ = true;
    // activeInHierarchy is asked for every object several times a frame (each update pass,
    // every button): the answer is kept until the world's hierarchy changes.
    mutable bool activeMemo_ = false;
    // The hierarchy version for which activeMemo_ was worked out. Both are mutable because the
    // const activeInHierarchy fills them in.
    mutable std::uint64_t activeMemoVersion_ = 0;
    bool persistent_ = false;
    bool destroyed_ = false;
    // Held by pointer so that a component keeps its address when the vector grows.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
