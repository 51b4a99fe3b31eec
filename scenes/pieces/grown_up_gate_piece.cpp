#include "scenes/pieces/grown_up_gate_piece.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/game_object.h"
#include "engine/world.h"
#include "menus/grown_up_gate.h"
#include "scenes/pieces/ui_pieces.h"

namespace scenes {

namespace {

using engine::GameObject;

constexpr engine::Color kInk = engine::Color::Hex(0x2B2B3A);
constexpr engine::Color kWhite = engine::Color::White();
// Darker than the menus' own popups: the gate reads as a different kind of question.
constexpr engine::Color kDim = engine::Color::Hex(0x2B2B3A, 0.75f);

// Canvas units from the screen's centre; the frame art (1200x800, its header band on top)
// is drawn at 1.2 times, room for fingertip keys, and still fits a 16:9 screen's height.
constexpr glm::vec2 kFrameSize{1440, 960};
constexpr glm::vec2 kFrameAt{0, -10};
constexpr glm::vec2 kTitleAt{0, 386};
constexpr glm::vec2 kTitleSize{620, 90};
constexpr glm::vec2 kQuestionAt{0, 240};
constexpr glm::vec2 kQuestionSize{900, 110};
constexpr float kQuestionFont = 96;
constexpr glm::vec2 kAnswerAt{0, 118};
constexpr glm::vec2 kAnswerSize{400, 100};
constexpr float kAnswerFont = 88;
// Two rows of five keys, a fingertip each with a finger's gap between, on every screen.
constexpr int kKeysPerRow = 5;
constexpr float kKeySize = 180;
constexpr float kKeyPitch = 228;
constexpr float kFirstRowY = -40;
constexpr float kSecondRowY = -268;
constexpr float kKeyFont = 80;
constexpr glm::vec2 kGateCloseAt{-20, -60};
constexpr float kGateCloseSize = 180;

}  // namespace

GrownUpGate& BuildGrownUpGate(engine::World& w) {
    GameObject& canvas = ui::MakeCanvas(w, "GrownUpGateCanvas", kGrownUpGateCanvasOrder).gameObject();
    auto& gate = canvas.AddComponent<GrownUpGate>();

    GameObject& panel = ui::Fill(w, "GrownUpGatePanel", canvas).gameObject();
    // The frame is the outside's sibling, not its child: a tap on the frame between the
    // keys must not count as a tap outside.
    auto& outside = ui::Fill(w, "GrownUpGateOutside", panel).gameObject();
    outside.AddComponent<engine::Image>().color = kDim;
    auto& outsideButton = outside.AddComponent<engine::Button>();

    auto& frame = ui::MakeImage(w, "GrownUpGateFrame", panel, "ui/panel_frame.svg", kFrameAt, kFrameSize);
    GameObject& f = frame.gameObject();
    ui::MakeText(w, "GrownUpGateTitle", f, "For grown-ups", 56, kTitleAt, kTitleSize, ui::kCentre, kWhite);
    auto& question =
        ui::MakeText(w, "GrownUpGateQuestion", f, "", kQuestionFont, kQuestionAt, kQuestionSize, ui::kCentre, kInk);
    question.wrap = false;
    auto& answer = ui::MakeText(w, "GrownUpGateAnswer", f, "", kAnswerFont, kAnswerAt, kAnswerSize, ui::kCentre, kInk);
    answer.wrap = false;

    engine::Ref<GrownUpGate> ref(gate);
    for (int digit = 0; digit <= 9; ++digit) {
        const int column = digit % kKeysPerRow;
        const float x = (static_cast<float>(column) - (kKeysPerRow - 1) / 2.0f) * kKeyPitch;
        const float y = digit < kKeysPerRow ? kFirstRowY : kSecondRowY;
        auto& key =
            ui::MakeButton(w, "GateKey" + std::to_string(digit), f, "ui/gate_key.svg", {x, y}, {kKeySize, kKeySize});
        ui::MakeText(w, "GateKeyDigit" + std::to_string(digit), key.gameObject(), std::to_string(digit), kKeyFont,
                     {0, 4}, {kKeySize, kKeySize}, ui::kCentre, kInk);
        key.onClick.AddListener([ref, digit] {
            if (GrownUpGate* g = ref.get()) g->Press(digit);
        });
    }
    auto& close = ui::MakeButton(w, "GrownUpGateClose", f, "ui/button_close.svg", kGateCloseAt, {kGateCloseSize, kGateCloseSize},
                                 ui::Anchor{{1, 1}, {0.5f, 0.5f}});
    const auto shut = [ref] {
        if (GrownUpGate* g = ref.get()) g->Close();
    };
    close.onClick.AddListener(shut);
    outsideButton.onClick.AddListener(shut);

    gate.Panel = panel;
    gate.Question = question;
    gate.Answer = answer;
    panel.SetActive(false);
    return gate;
}

}  // namespace scenes
