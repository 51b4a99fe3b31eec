/*
 * Lays out a grid with one button for each clip in the game's sound bank, coloured by whether the
 * clip is an effect or a loop. A button shows the clip's name and a line made from its ClipCaller
 * row, and its listener plays the clip at that row's volume. The listeners share one set of
 * running loops, which turns a tap on a loop into a start or a stop.
 */
#include "scenes/audition/sound_audition_scene.h"

#include <memory>
#include <set>
#include <string>

#include "core/audio_manager.h"
#include "core/sound_bank.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "scenes/audition/clip_callers.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/services_piece.h"

namespace scenes {

namespace {

constexpr int kColumns = 8;
constexpr glm::vec2 kCell{224, 74};
constexpr glm::vec2 kGap{10, 8};
constexpr glm::vec2 kFirstCell{20, -20};
constexpr float kLabelSize = 14.5f;
constexpr float kCallerSize = 11.5f;
constexpr glm::vec2 kLabelAt{0, 12};
constexpr glm::vec2 kCallerAt{0, -18};
constexpr glm::vec2 kLineSize{kCell.x - 4, 30};
const engine::Color kEffectColour = engine::Color::Hex(0xFFD23F);
const engine::Color kLoopColour = engine::Color::Hex(0xB8EBB0);

// At its caller's volume, so the audition sounds as the game does. Loops keep running
// until their button is tapped again.
void Play(const SoundBank& bank, const std::string& name, float volume, std::set<std::string>& runningLoops) {
    auto* audio = AudioManager::instance.get();
    // Leaving before the set is touched keeps a loop from being marked as running when nothing
    // could start it.
    if (!audio) return;
    auto clip = bank.Get(name);
    if (!SoundBank::IsLoop(name)) {
        audio->PlaySingleSFX(clip, volume);
    } else if (runningLoops.erase(name) != 0) {
        audio->StopClip(clip);
    } else {
        runningLoops.insert(name);
        audio->PlayOnShotLoop(clip, volume, true);
    }
}

std::string CallerLine(const ClipCaller* row) {
    if (!row) return "no caller listed";
    std::string line = row->caller;
    if (row->others > 0) line += " +" + std::to_string(row->others);
    // Adding 0.5 before the cast rounds to the nearest percent: a volume of 0.256 gives 26.1 and
    // so 26, where the cast alone would give 25.
    const int percent = static_cast<int>(row->volume * 100.0f + 0.5f);
    if (percent != 100) line += " at " + std::to_string(percent) + "%";
    return line;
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
        // Fills the grid row by row: clip 9 gets column 1 and row 1, so it is placed at x 20 + 234
        // = 254 and y -20 - 82 = -102.
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        glm::vec2 at{kFirstCell.x + static_cast<float>(col) * (kCell.x + kGap.x),
                     kFirstCell.y - static_cast<float>(row) * (kCell.y + kGap.y)};
        auto& button = ui::MakeButton(w, "Play " + names[i], canvas, "", at, kCell, ui::kTopLeft);
        button.gameObject().GetComponent<engine::Image>()->color =
            SoundBank::IsLoop(names[i]) ? kLoopColour : kEffectColour;
        const ClipCaller* caller = CallerOf(names[i]);
        ui::MakeText(w, "Label", button.gameObject(), names[i], kLabelSize, kLabelAt, kLineSize);
        ui::MakeText(w, "Caller", button.gameObject(), CallerLine(caller), kCallerSize, kCallerAt, kLineSize);
        // Name and volume are copied because both locals end with this pass. The bank is held by
        // reference, so it has to outlive the buttons.
        std::string name = names[i];
        const float volume = caller ? caller->volume : 1.0f;
        button.onClick.AddListener(
            [&bank, name, volume, runningLoops] { Play(bank, name, volume, *runningLoops); });
    }
}

}  // namespace scenes
