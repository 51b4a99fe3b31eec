#pragma once

#include "engine/world.h"

class SoundBank;

namespace scenes {

// Creates the kept services: PersistableSO, AudioManager (its slots filled from the
// bank), AdsManager and AdsDefination, each on an object of its own name. Call it first
// in any scene that may be the first one; in a later scene the copies remove themselves,
// so exactly one of each remains.
void BuildPersistentServices(engine::World& world, const SoundBank& bank);
// The same with the game's own bank.
void BuildPersistentServices(engine::World& world);
// The game's own bank, synthesized on first use and shared by every scene that needs one
// of its clips (music, a scene's own effects).
const SoundBank& GameSoundBank();

}  // namespace scenes
