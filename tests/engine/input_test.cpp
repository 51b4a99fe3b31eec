#include "engine/input.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using engine::TouchPhase;

// Fingers down in each frame, in the order the platform lists them.
class FrameScript : public engine::InputSource {
public:
    explicit FrameScript(std::vector<std::vector<int>> frames) : frames_(std::move(frames)) {}
    void Sample(engine::InputSample& out) override {
        if (frame_ < frames_.size())
            for (int id : frames_[frame_]) out.pointers.push_back({id, {10.0f * static_cast<float>(id), 0.0f}});
        ++frame_;
    }

private:
    std::vector<std::vector<int>> frames_;
    std::size_t frame_ = 0;
};

// What a reader of one finger sees in a frame: "-" for nothing, else finger and phase.
std::string Seen(const engine::Input& input) {
    const engine::Touch* t = input.primaryTouch();
    if (!t) return "-";
    static const std::map<TouchPhase, std::string> kPhase{{TouchPhase::Began, "began"},
                                                          {TouchPhase::Moved, "moved"},
                                                          {TouchPhase::Stationary, "held"},
                                                          {TouchPhase::Ended, "ended"},
                                                          {TouchPhase::Canceled, "cancelled"}};
    return std::to_string(t->fingerId) + " " + kPhase.at(t->phase);
}

struct PrimaryCase {
    const char* name;
    std::vector<std::vector<int>> fingers;
    std::vector<std::string> seen;  // per frame, what primaryTouch gives
};

const PrimaryCase kCases[] = {
    {"OneFinger", {{0}, {0}, {}}, {"0 began", "0 held", "0 ended"}},
    // The second finger is passed over until it is pressed anew.
    {"SecondFingerLiftsLast",
     {{0}, {0, 1}, {1}, {1}, {}, {1}, {}},
     {"0 began", "0 held", "0 ended", "-", "-", "1 began", "1 ended"}},
    {"SecondFingerLiftsFirst", {{0}, {0, 1}, {0}, {}}, {"0 began", "0 held", "0 held", "0 ended"}},
    // Listed first by the platform, still not the primary.
    {"SecondFingerListedFirst", {{0}, {1, 0}, {1}, {}}, {"0 began", "0 held", "0 ended", "-"}},
    // A press in the very frame of the lift begins in the next frame.
    {"PressInTheLiftFrame", {{0}, {1}, {1}, {}}, {"0 began", "0 ended", "1 began", "1 ended"}},
    {"TwoAtOnce", {{0, 1}, {0, 1}, {1}, {}}, {"0 began", "0 held", "0 ended", "-"}},
    {"ThreeFingers",
     {{0}, {0, 1}, {0, 1, 2}, {1, 2}, {2}, {}, {2}, {}},
     {"0 began", "0 held", "0 held", "0 ended", "-", "-", "2 began", "2 ended"}},
};

class PrimaryFinger : public ::testing::TestWithParam<std::tuple<PrimaryCase, bool>> {};

TEST_P(PrimaryFinger, OneFingerIsTheFingerUntilItLifts) {
    const auto& [c, multi] = GetParam();
    engine::Input input;
    input.SetMultiTouchEnabled(multi);
    input.SetSource(std::make_unique<FrameScript>(c.fingers));
    for (std::size_t f = 0; f < c.seen.size(); ++f) {
        input.BeginFrame();
        EXPECT_EQ(Seen(input), c.seen[f]) << "frame " << f;
        if (multi) continue;
        // With multi-touch off the primary is all there is: a reader of the first touch
        // sees exactly what primaryTouch gives.
        ASSERT_LE(input.touchCount(), 1) << "frame " << f;
        EXPECT_EQ(input.touchCount(), input.primaryTouch() ? 1 : 0) << "frame " << f;
        if (input.touchCount() == 1) {
            EXPECT_EQ(input.GetTouch(0).fingerId, input.primaryTouch()->fingerId) << "frame " << f;
            EXPECT_EQ(input.GetTouch(0).phase, input.primaryTouch()->phase) << "frame " << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PrimaryFinger, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) +
                                    (std::get<1>(p.param) ? "_MultiTouch" : "_SingleTouch");
                         });

TEST(Input, WithMultiTouchOnEveryFingerStillReports) {
    engine::Input input;
    input.SetSource(std::make_unique<FrameScript>(std::vector<std::vector<int>>{{0}, {0, 1}, {1}}));
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 2);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);  // finger 1 held, finger 0 lifting
    EXPECT_EQ(input.primaryTouch()->fingerId, 0);
    EXPECT_EQ(input.primaryTouch()->phase, TouchPhase::Ended);
}

}  // namespace
