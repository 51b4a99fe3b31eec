/*
 * Runs when the helicopter's collider enters: it brings out the lever, turns off its own area,
 * shows the scene's lever hint and plays the pick-up sound.
 */
#include "missions/rescue/helilever_trigger.h"

#include "core/audio_manager.h"
#include "engine/collider.h"
#include "engine/wiring_check.h"
#include "missions/rescue/heli_rescue_scene_manager.h"

void HelileverTrigger::CheckWiring(engine::WiringCheck& check) const { check.Wired(Lever, "Lever"); }

void HelileverTrigger::OnTriggerEnter2D(engine::Collider& other) {
    if (other.gameObject().name() != kHeliName) return;
    if (engine::GameObject* lever = Lever.get()) lever->SetActive(true);
    // With the area off, flying through it again does not repeat the hint and the sound.
    gameObject().SetActive(false);
    if (HeliRescueSceneManager* scene = HeliRescueSceneManager::Instance.get())
        if (engine::GameObject* hint = scene->LeverIndicator.get()) hint->SetActive(true);
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->ItemPick, 1.0f);
}
