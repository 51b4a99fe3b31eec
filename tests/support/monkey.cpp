/*
 * Plays random input through a Harness in segments: each draws one kind of action, carries it out,
 * idles for up to 19 frames and then runs the afterSegment hook. Every choice comes from Uniform,
 * directly or through Below, so adding or removing a draw changes everything that follows for a
 * given seed. Run picks the action and keeps the counts; the other methods supply points, finger
 * play and odd frames.
 */
#include "tests/support/monkey.h"

#include <algorithm>
#include <limits>

#include "engine/world.h"

namespace harness {

// The state must never be zero, because the shifts would keep it there; the constructors set its
// lowest bit to rule that out.
float Monkey::Uniform(float lo, float hi) {
    // xorshift64*: the monkey keeps its own stream so it never shifts the game's.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    std::uint64_t r = state_ * 2685821657736338717ULL;
    // Keeps the top 24 bits, as many as a float holds exactly, so u runs from 0 to just under 1.
    float u = static_cast<float>(r >> 40) / static_cast<float>(1ULL << 24);
    return lo + (hi - lo) * u;
}

glm::vec2 Monkey::AnyPoint() {
    glm::vec2 s = h_.world().screenSize();
    return {Uniform(0.0f, s.x - 1.0f), Uniform(0.0f, s.y - 1.0f)};
}

glm::vec2 Monkey::SomePoint() {
    if (options_.interesting && Uniform(0.0f, 1.0f) < 0.5f) {
        const auto points = options_.interesting();
        // An empty list falls through to a point anywhere on the screen.
        if (!points.empty()) return points[static_cast<std::size_t>(Below(static_cast<int>(points.size())))];
    }
    return AnyPoint();
}

// Fingers go down one after another, wander, and lift in a random order, so that every
// order of a lift and another finger's press comes up.
void Monkey::SeveralFingers() {
    // With maxFingers 3, Below(2) is 0 or 1, giving two or three fingers. Run comes here only when
    // maxFingers is above 1.
    const int fingers = 2 + Below(options_.maxFingers - 1);
    std::vector<int> down;
    for (int f = 0; f < fingers; ++f) {
        h_.Press(SomePoint(), f);
        down.push_back(f);
        h_.Frames(Below(40));
    }
    // One target per finger, indexed by finger number, so it keeps its full size while down
    // shrinks.
    std::vector<glm::vec2> at(static_cast<std::size_t>(fingers));
    for (auto& p : at) p = AnyPoint();
    while (!down.empty()) {
        for (int step = Below(30); step > 0; --step) {
            for (int f : down) {
                const glm::vec2 to = at[static_cast<std::size_t>(f)];
                h_.MoveTo(to, f);
            }
            h_.Frames(1);
        }
        // This is a position in down, not a finger number: with fingers 0 and 2 left, position 1
        // lifts finger 2.
        const std::size_t lift = static_cast<std::size_t>(Below(static_cast<int>(down.size())));
        h_.Release(down[lift]);
        down.erase(down.begin() + static_cast<std::ptrdiff_t>(lift));
        h_.Frames(Below(3));
    }
    h_.Frames(1);
}

void Monkey::OddFrame() {
    const float kinds[] = {0.0f,
                           0.0f,
                           1e-6f,
                           0.25f,
                           3.0f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    // Steps the world directly, so the harness's own frame length stays as it was. Zero is listed
    // twice and comes up two times in seven.
    h_.world().Step(kinds[Below(static_cast<int>(std::size(kinds)))]);
}

Monkey::Counts Monkey::Run(float simulatedSeconds) {
    Counts n;
    const double end = h_.world().time().time + simulatedSeconds;
    // Frames of zero length move no clock; count segments too, so the run always ends.
    const int maxSegments = static_cast<int>(simulatedSeconds * 60.0f);
    while (h_.world().time().time < end && !h_.world().quitRequested() && n.segments < maxSegments) {
        ++n.segments;
        const bool rough = options_.maxFingers > 1 || options_.oddFrameTimes || !options_.scenes.empty();
        if (rough && Uniform(0.0f, 1.0f) < 0.35f) {
            // With all options on, 60% of rough segments use several fingers, 10% load a scene and
            // 30% step an odd frame. Without several fingers, loads take everything below 0.7.
            const float kind = Uniform(0.0f, 1.0f);
            if (options_.maxFingers > 1 && kind < 0.6f) {
                SeveralFingers();
                ++n.multiFinger;
            } else if (!options_.scenes.empty() && kind < 0.7f) {
                h_.world().LoadScene(
                    options_.scenes[static_cast<std::size_t>(Below(static_cast<int>(options_.scenes.size())))]);
                h_.Frames(1);
                ++n.loads;
            } else if (options_.oddFrameTimes) {
                OddFrame();
                ++n.oddFrames;
            }
        } else {
            // The limits split ordinary segments into 45% taps, 20% holds, 28% drags and 7% back
            // presses.
            const float pick = Uniform(0.0f, 1.0f);
            if (pick < 0.45f) {
                h_.Tap(SomePoint());
                ++n.taps;
            } else if (pick < 0.65f) {
                h_.Hold(SomePoint(), Uniform(0.1f, 1.5f));
                ++n.holds;
            } else if (pick < 0.93f) {
                std::vector<glm::vec2> path{SomePoint(), AnyPoint(), AnyPoint()};
                h_.Drag(path, Uniform(0.1f, 1.2f));
                ++n.drags;
            } else {
                h_.Back();
                ++n.backs;
            }
        }
        h_.Frames(Below(20));
        if (options_.afterSegment) options_.afterSegment();
    }
    return n;
}

}  // namespace harness
