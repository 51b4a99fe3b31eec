#pragma once

#include <array>
#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace autoplay {

// The slips a child makes between the right moves.
enum class Slip {
    RandomTap,  // a tap somewhere that is not a button
    TraySwipe,  // a swipe across a tray
    WrongDrop,  // a part or tool let go in the wrong place
    BackKey,  // the device's back key
    BackButton,  // the stage's Back button: back one stage (or to the menu)
    SkipButton,  // the stage's Skip button, when it is shown
};

// Seeded choices of when to slip. Off (without --mistakes) it never slips; on, each kind
// has its chance per decision, and the slips that throw a run back (Back, Skip) have a
// small budget per run so that every run still ends.
class Mistakes {
public:
    Mistakes(std::uint64_t seed, bool on);

    bool on() const { return on_; }
    // Whether to make this slip now.
    bool Make(Slip slip);
    // A fresh budget for the next vehicle.
    void NewRun();
    // Uniform in [lo, hi).
    float Between(float lo, float hi);
    glm::vec2 PointIn(glm::vec2 min, glm::vec2 max);
    std::mt19937_64& random() { return random_; }

private:
    static constexpr std::size_t kKinds = 6;
    bool on_;
    std::mt19937_64 random_;
    std::array<int, kKinds> left_{};
};

}  // namespace autoplay
