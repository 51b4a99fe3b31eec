/*
 * Holds back an action until a two-digit sum is answered. Ask stores the action, draws the addends
 * and shows the panel; Press checks each digit as it comes, and both a wrong digit and a complete
 * answer go through Close. The panel's own active flag is the open state, so without a panel Press
 * ignores every key.
 */
#include "menus/grown_up_gate.h"

#include "engine/world.h"

namespace {

constexpr char kMissingDigit = '_';

}  // namespace

void GrownUpGate::Awake() {
    if (engine::GameObject* panel = Panel.get()) panel->SetActive(false);
}

GrownUpGate* GrownUpGate::Of(engine::World& world) {
    const auto gates = world.FindComponents<GrownUpGate>(true);
    return gates.empty() ? nullptr : gates.front();
}

void GrownUpGate::Ask(std::function<void()> onPassed) {
    onPassed_ = std::move(onPassed);
    engine::Random& random = world().random();
    // The + 1 lets 44 itself be drawn, so sums run from 22 to 88.
    first_ = random.Range(kSmallestAddend, kLargestAddend + 1);
    second_ = random.Range(kSmallestAddend, kLargestAddend + 1);
    typed_.clear();
    if (engine::Text* q = Question.get()) q->text = std::to_string(first_) + " + " + std::to_string(second_) + " = ?";
    ShowAnswer();
    if (engine::GameObject* panel = Panel.get()) panel->SetActive(true);
}

void GrownUpGate::Press(int digit) {
    if (!isOpen() || digit < 0 || digit > 9) return;
    const std::string answer = std::to_string(first_ + second_);
    typed_ += static_cast<char>('0' + digit);
    // Compares only as many digits as are typed: for 57, a first 5 passes and a first 7 closes the
    // gate.
    if (answer.compare(0, typed_.size(), typed_) != 0) {
        Close();
        return;
    }
    ShowAnswer();
    if (typed_.size() < answer.size()) return;
    // Closed before the action runs: the action may leave the scene.
    auto passed = std::move(onPassed_);
    // Close empties onPassed_, hence the move into a local first.
    Close();
    if (passed) passed();
}

void GrownUpGate::Close() {
    onPassed_ = nullptr;
    typed_.clear();
    if (engine::GameObject* panel = Panel.get()) panel->SetActive(false);
}

bool GrownUpGate::isOpen() const {
    const engine::GameObject* panel = Panel.get();
    return panel && panel->activeSelf();
}

void GrownUpGate::ShowAnswer() {
    std::string shown = typed_;
    while (static_cast<int>(shown.size()) < kAnswerDigits) shown += kMissingDigit;
    std::string spaced;
    for (char c : shown) {
        if (!spaced.empty()) spaced += ' ';
        spaced += c;
    }
    if (engine::Text* a = Answer.get()) a->text = spaced;
}
