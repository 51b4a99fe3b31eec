#include "core/soundbtn.h"

#include "engine/audio.h"
#include "engine/world.h"

int SOUNDBTN::val = 2;

void SOUNDBTN::ResetForTests() { val = 2; }

void SOUNDBTN::Start() {
    if (!soundOnBtn || !soundOffBtn) world().log().Write("Sound Button Refernce missing Pass them..");
    // The master volume is left alone: it still holds what the last toggle set.
    ShowOn(val != 0);
}

void SOUNDBTN::SoundOff() {
    val = 0;
    world().audio().SetMasterVolume(0.0f);
    ShowOn(false);
}

void SOUNDBTN::SoundOn() {
    val = 1;
    world().audio().SetMasterVolume(1.0f);
    ShowOn(true);
}

void SOUNDBTN::ShowOn(bool on) {
    if (engine::GameObject* b = soundOnBtn.get()) b->SetActive(on);
    if (engine::GameObject* b = soundOffBtn.get()) b->SetActive(!on);
}
