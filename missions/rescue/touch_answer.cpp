#include "missions/rescue/touch_answer.h"

#include "core/gesture_presets.h"
#include "core/singleton.h"

void TouchAnswer::OnTouchDown(const engine::Touch&) {
    // A button over it (Home, as the helicopter flies in under it) has this touch.
    if (Singleton::IsPointerOverUIObject(world())) return;
    if (auto* audio = AudioManager::instance.get(); audio && Sound) audio->PlaySingleSFX(Sound, 1.0f);
    // A tap during the breath only sounds: a breath started from a grown pose would not shrink back.
    if (breath_.IsActive()) return;
    GestureSettings breath = GesturePreset(Gesture::Pulse);
    breath.amount = kGrow;
    breath.seconds = kSeconds;
    breath.loops = 2;
    breath_ = PlayGesture(transform(), breath);
}

void TouchAnswer::OnDisable() { breath_.Kill(true); }
