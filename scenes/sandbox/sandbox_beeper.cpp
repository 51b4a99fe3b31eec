/*
 * Plays its clip through the object's AudioSource, adding one if none exists, with play-on-awake
 * off so that Beep is what starts it.
 */
#include "scenes/sandbox/sandbox_beeper.h"

#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace scenes {

void SandboxBeeper::Beep() {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) source = &gameObject().AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->Play();
    ++plays;
    world().log().Info("sandbox: beep");
}

}  // namespace scenes
