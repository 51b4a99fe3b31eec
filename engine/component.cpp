/*
 * Forwards a component's calls to its owner object and, through it, to the world and its routine
 * scheduler. The accessors dereference owner_ unchecked, so they work only once it is set, not in
 * a constructor.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/routine_scheduler.h"
#include "engine/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }

void Component::SetEnabled(bool value) {
    // Setting the same value again is silent; the world hears only of real changes, after the flag
    // holds the new value.
    if (enabled_ == value) return;
    enabled_ = value;
    world().OnComponentEnabledChanged(*this, value);
}

// A destroyed component counts as inactive at once, though it is freed only at the end of the
// frame.
bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Like an inactive object, a destroyed or hidden one runs no routines.
    if (destroyed_ || !owner_->activeInHierarchy()) return 0;
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Component::StopAllRoutines() { world().routines().StopAll(*this); }

void Component::Invoke(const std::string& method, float delay, std::function<void()> fn) {
    world().routines().Invoke(*this, method, delay, std::move(fn));
}

void Component::CancelInvoke() { world().routines().CancelInvoke(*this, nullptr); }
void Component::CancelInvoke(const std::string& method) { world().routines().CancelInvoke(*this, &method); }
bool Component::IsInvoking(const std::string& method) const { return world().routines().IsInvoking(*this, method); }

}  // namespace engine
