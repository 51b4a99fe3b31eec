#pragma once

#include <array>
#include <functional>

#include "core/click_item.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class World;
}

// The actions of a scene's tap targets, one per ClickItem value, filled by the scene's
// controllers. It hangs off an object of the scene, so it goes with the scene and two
// worlds never share one. Every action names its owner (the controller whose members it
// uses): once the owner is destroyed the action is never run again, which is how "its
// controller is not running" does nothing without a check in every action.
class ClickActions : public engine::Component {
public:
    using Action = std::function<void(ClickItem& item)>;
    static constexpr int kButtonCount = static_cast<int>(ClickItem::Buttons::indoorScene) + 1;

    // The scene's registry: the first one there is, else a new one on an object of its own.
    static ClickActions& Of(engine::World& world);

    // What a tap on a target of this value does. A later registration replaces it.
    void Register(ClickItem::Buttons button, Action action, const engine::Object& owner);
    // What ClickItem::FillWater() (bound to a user-interface button) does for this value.
    void RegisterBound(ClickItem::Buttons button, Action action, const engine::Object& owner);
    // Forgets both actions of this value.
    void Unregister(ClickItem::Buttons button);

    // Runs the tap action of item.button from the item's world; false when none is alive.
    static bool RunTap(ClickItem& item);
    static bool RunBound(ClickItem::Buttons button, ClickItem& item);

private:
    struct Entry {
        Action action;
        engine::Ref<const engine::Object> owner;
    };
    using Table = std::array<Entry, kButtonCount>;

    static bool Run(Table ClickActions::*table, ClickItem::Buttons button, ClickItem& item);
    static void Put(Table& table, ClickItem::Buttons button, Action action, const engine::Object& owner);
    static Entry* Live(Table& table, ClickItem::Buttons button);

    Table taps_;
    Table bound_;
};
