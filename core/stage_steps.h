#pragma once

#include "core/audio_manager.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// Small steps every stage, menu and mission controller takes; each is quiet when its object
// or the audio is missing, so a half-built scene still plays.
namespace steps {

// How loud the layers of sound play against each other.
inline constexpr float kMusicVolume = 0.3f;
inline constexpr float kCompletedVolume = 0.5f;  // the level-complete jingle
inline constexpr float kHooterVolume = 0.2f;
// After Skip the jingle plays this long before the next scene loads.
inline constexpr float kSkipWait = 1.0f;

inline AudioManager* Audio() { return AudioManager::instance.get(); }

inline void PlaySfx(AudioManager::Clip AudioManager::*slot, float volume = 1.0f) {
    if (auto* audio = Audio()) audio->PlaySingleSFX(audio->*slot, volume);
}

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace steps
