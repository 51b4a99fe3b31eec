#pragma once

#include <cstdio>
#include <string>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace harness {

// Taps on the grown-up gate as people make them: the grown-up reads the sum on screen
// and taps its digits; the child taps what looks tappable.
class GrownUp {
public:
    explicit GrownUp(Harness& h) : h_(h) {}

    bool GateShown() const { return Shown("GrownUpGatePanel"); }

    std::string Question() const {
        engine::GameObject* o = h_.world().Find("GrownUpGateQuestion", true);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string();
    }

    // Reads "a + b = ?" off the screen; -1 when there is no such question.
    int Sum() const {
        int a = 0, b = 0;
        if (!GateShown() || std::sscanf(Question().c_str(), "%d + %d = ?", &a, &b) != 2) return -1;
        return a + b;
    }

    // Taps the key of one digit; false when it is not on screen.
    bool Key(int digit) { return TapShown("GateKey" + std::to_string(digit)); }

    // Answers the gate as a grown-up does; false when there is nothing to answer.
    bool Answer() {
        const int sum = Sum();
        if (sum < 0) return false;
        for (char c : std::to_string(sum))
            if (!Key(c - '0')) return false;
        return true;
    }

    bool TapShown(const std::string& name) {
        if (!Shown(name)) return false;
        auto* rt = h_.world().Find(name)->GetComponent<engine::RectTransform>();
        if (!rt) return false;
        h_.Tap(rt->screenCenter());
        return true;
    }

private:
    bool Shown(const std::string& name) const {
        engine::GameObject* o = h_.world().Find(name, true);
        return o && o->activeInHierarchy();
    }

    Harness& h_;
};

}  // namespace harness
