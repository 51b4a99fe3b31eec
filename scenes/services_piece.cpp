#include "scenes/services_piece.h"

#include "core/audio_manager.h"
#include "core/persistable_so.h"
#include "core/sound_bank.h"
#include "engine/game_object.h"
#include "services/ads_defination.h"
#include "services/ads_manager.h"

namespace scenes {

void BuildPersistentServices(engine::World& world, const SoundBank& bank) {
    // Said once, by the scene that starts the game: later scenes keep the first manager.
    if (!AudioManager::instance)
        for (const std::string& problem : bank.problems()) world.log().Info(problem);
    world.CreateObject("PersistableSO").AddComponent<PersistableSO>();
    auto& audio = world.CreateObject("AudioManager").AddComponent<AudioManager>();
    audio.AssignSlotsFrom([&bank](const std::string& name) { return bank.Get(name); });
    world.CreateObject("AdsManager").AddComponent<AdsManager>();
    world.CreateObject("AdsDefination").AddComponent<AdsDefination>();
}

const SoundBank& GameSoundBank() {
    // Immutable once made; building it again for every scene would only cost time.
    static const SoundBank bank;
    return bank;
}

void BuildPersistentServices(engine::World& world) { BuildPersistentServices(world, GameSoundBank()); }

}  // namespace scenes
