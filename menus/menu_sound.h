#pragma once

#include "core/audio_manager.h"

// Plays one of the audio manager's clip slots as an effect. Without the kept audio
// manager (a scene opened on its own) the menus stay silent instead of failing.
namespace menu_sound {

inline void Play(AudioManager::Clip AudioManager::*slot, float volume = 1.0f) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->*slot, volume);
}

inline void Play(const AudioManager::Clip& clip, float volume = 1.0f) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySingleSFX(clip, volume);
}

}  // namespace menu_sound
