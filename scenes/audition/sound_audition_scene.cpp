#include "scenes/audition/sound_audition_scene.h"

#include <memory>
#include <set>
#include <string>

#include "core/audio_manager.h"
#include "core/sound_bank.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/services_piece.h"

namespace scenes {

namespace {

constexpr int kColumns = 8;
constexpr glm::vec2 kCell{224, 74};
constexpr glm::vec2 kGap{10, 8};
constexpr glm::vec2 kFirstCell{20, -20};
constexpr float kLabelSize = 21.0f;
constexpr float kLoudness = 1.0f;
const engine::Color kEffectColour = engine::Color::Hex(0xFFD23F);
const engine::Color kLoopColour = engine::Color::Hex(0xB8EBB0);

// Loops keep running until their button is tapped again.
void Play(const SoundBank& bank, const std::string& name, std::set<std::string>& runningLoops) {
    auto* audio = AudioManager::instance.get();
    if (!audio) return;
    auto clip = bank.Get(name);
    if (!SoundBank::IsLoop(name)) {
        audio->PlaySingleSFX(clip, kLoudness);
    } else if (runningLoops.erase(name) != 0) {
        audio->StopClip(clip);
    } else {
        runningLoops.insert(name);
        audio->PlayOnShotLoop(clip, kLoudness, true);
    }
}

}  // namespace

void BuildSoundAudition(engine::World& w) {
    BuildPersistentServices(w);
    auto& cam = w.CreateObject("Main Camera");
    cam.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    cam.AddComponent<engine::Camera>();

    const SoundBank& bank = GameSoundBank();
    auto& canvas = ui::MakeCanvas(w, "AuditionCanvas", 0).gameObject();
    const auto& names = bank.Names();
    auto runningLoops = std::make_shared<std::set<std::string>>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        glm::vec2 at{kFirstCell.x + static_cast<float>(col) * (kCell.x + kGap.x),
                     kFirstCell.y - static_cast<float>(row) * (kCell.y + kGap.y)};
        auto& button = ui::MakeButton(w, "Play " + names[i], canvas, "", at, kCell, ui::kTopLeft);
        button.gameObject().GetComponent<engine::Image>()->color =
            SoundBank::IsLoop(names[i]) ? kLoopColour : kEffectColour;
        ui::MakeText(w, "Label", button.gameObject(), names[i], kLabelSize, {0, 0}, kCell);
        std::string name = names[i];
        button.onClick.AddListener([&bank, name, runningLoops] { Play(bank, name, *runningLoops); });
    }
}

}  // namespace scenes
