#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace app {

// Frames per second, frame time and memory in a small box at the top of the screen, for
// whoever tunes the game. Off until toggled (F3 in a window); it lives on a kept object so
// it stays through scene loads, and it never catches a touch.
class FrameStatsOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 32000;
    // The figures are averaged and redrawn this often: a text texture every frame would
    // itself show in the frame time.
    static constexpr float kRefreshSeconds = 0.5f;

    // The kept object with its canvas, hidden.
    static FrameStatsOverlay& Build(engine::World& world);

    void Toggle();
    void SetShown(bool shown);
    bool shown() const;
    // The part of the last frame the game itself took, without the wait for the display.
    void RecordWork(double seconds);

    void Update() override;
    const std::string& text() const;

private:
    engine::Ref<engine::GameObject> box_;
    engine::Ref<engine::Text> label_;
    int frames_ = 0;
    double elapsed_ = 0.0;
    double worst_ = 0.0;
    double work_ = 0.0;
    bool workSeen_ = false;
};

}  // namespace app
