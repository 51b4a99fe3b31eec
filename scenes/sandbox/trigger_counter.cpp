/*
 * Counts arrivals and the objects still inside; the label shows the arrivals, so leaving the zone
 * does not lower the number.
 */
#include "scenes/sandbox/trigger_counter.h"

#include <string>

#include "engine/world.h"

namespace scenes {

void TriggerCounter::OnTriggerEnter2D(engine::Collider&) {
    ++enters;
    ++inside;
    world().log().Info("sandbox: trigger entered (", enters, ")");
    Show();
}

void TriggerCounter::OnTriggerExit2D(engine::Collider&) {
    if (inside > 0) --inside;
    Show();
}

void TriggerCounter::Show() {
    if (auto* t = label.get()) t->text = "Drops: " + std::to_string(enters);
}

}  // namespace scenes
