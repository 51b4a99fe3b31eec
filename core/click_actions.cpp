/*
 * Keeps two tables of actions indexed by button value, one for taps and one for bound interface
 * buttons, and runs the entry that fits an item. Registering stores an action with a reference to
 * its owner; running searches the registries of the item's world for an entry whose owner still
 * exists. Both tables go through the same storing, lookup and running code.
 */
#include "core/click_actions.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/world.h"

namespace {

std::size_t IndexOf(ClickItem::Buttons button) {
    const int i = static_cast<int>(button);
    // A value outside the enum gives kButtonCount, one past the last slot, which the callers
    // reject: 16 stays 16, while 17 and -1 both become 17.
    return i >= 0 && i < ClickActions::kButtonCount ? static_cast<std::size_t>(i) : ClickActions::kButtonCount;
}

}  // namespace

ClickActions& ClickActions::Of(engine::World& world) {
    if (auto* found = world.FindComponent<ClickActions>(true)) return *found;
    return world.CreateObject("ClickActions").AddComponent<ClickActions>();
}

void ClickActions::Put(Table& table, ClickItem::Buttons button, Action action, const engine::Object& owner) {
    const std::size_t i = IndexOf(button);
    if (i >= table.size()) return;
    table[i] = {std::move(action), engine::Ref<const engine::Object>(&owner)};
}

void ClickActions::Register(ClickItem::Buttons button, Action action, const engine::Object& owner) {
    Put(taps_, button, std::move(action), owner);
}

void ClickActions::RegisterBound(ClickItem::Buttons button, Action action, const engine::Object& owner) {
    Put(bound_, button, std::move(action), owner);
}

void ClickActions::Unregister(ClickItem::Buttons button) {
    const std::size_t i = IndexOf(button);
    if (i >= taps_.size()) return;
    taps_[i] = {};
    bound_[i] = {};
}

ClickActions::Entry* ClickActions::Live(Table& table, ClickItem::Buttons button) {
    const std::size_t i = IndexOf(button);
    if (i >= table.size()) return nullptr;
    Entry& e = table[i];
    return e.action && e.owner ? &e : nullptr;
}

bool ClickActions::Run(Table ClickActions::*table, ClickItem::Buttons button, ClickItem& item) {
    // The first registry with a live entry wins; one whose owner is gone is passed over, so a
    // later registry can still answer.
    for (ClickActions* registry : item.world().FindComponents<ClickActions>(true)) {
        Entry* e = Live(registry->*table, button);
        if (!e) continue;
        // A copy: the action may register again, or take the registry's scene down.
        Action action = e->action;
        action(item);
        return true;
    }
    return false;
}

bool ClickActions::RunTap(ClickItem& item) { return Run(&ClickActions::taps_, item.button, item); }

bool ClickActions::RunBound(ClickItem::Buttons button, ClickItem& item) {
    return Run(&ClickActions::bound_, button, item);
}
