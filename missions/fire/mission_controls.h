#pragma once

#include <cmath>

#include "core/audio_manager.h"
#include "core/singleton.h"
#include "core/stage_steps.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "services/analytics_report.h"
#include "services/events.h"

// Small steps every mission controller takes; each is quiet when its object, the audio or
// the wiring is missing, so a half-built scene still plays.
namespace mission {

using steps::PlaySfx;
using steps::Show;

// One step of at most `step` from `from` to `to`, landing on `to` exactly.
inline float Towards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

// What the child did in the mission, for the "Users" analytics of this vehicle's level.
inline void ReportUsers(Events value) {
    AnalyticsReport::ReportCustomEvent(Events::Users, Singleton::GetLevelNumber(), ToString(value));
}

}  // namespace mission
