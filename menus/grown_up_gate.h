#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/text.h"

// Stands in front of everything that leaves the game (a browser, a store). It asks a sum
// in digits, answered on a keypad of ten digit keys, two digits long: a child who cannot
// yet read numbers gets through by chance about once in a hundred tries, a grown-up at
// once. Each asking draws a new sum from the world's random source; a wrong key or a tap
// beside the panel closes it without a sound of failure, and nothing is opened.
class GrownUpGate : public engine::Component {
public:
    // Both addends lie in this range, so the sum always has two digits and its first
    // digit varies too.
    static constexpr int kSmallestAddend = 11;
    static constexpr int kLargestAddend = 44;
    static constexpr int kAnswerDigits = 2;

    // The gate's whole layer, hidden while no question is open.
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> Question;
    // The digits typed so far, with a place held for each still missing.
    engine::Ref<engine::Text> Answer;

    void Awake() override;

    // Shows a new question; `onPassed` runs once, only after the right answer. Asking
    // again while open replaces the waiting action.
    void Ask(std::function<void()> onPassed);
    // A digit key, 0..9.
    void Press(int digit);
    // Closes without running anything (the outside, the close key, the back key).
    void Close();
    bool isOpen() const;

    int first() const { return first_; }
    int second() const { return second_; }

    // The gate of the running scene, or null when it has none.
    static GrownUpGate* Of(engine::World& world);

private:
    void ShowAnswer();

    std::function<void()> onPassed_;
    std::string typed_;
    int first_ = 0;
    int second_ = 0;
};
