/*
 * Places a loading bar and fills it from a coroutine, which fetches the slider from its Ref again
 * after each wait because it may have gone meanwhile.
 */
#include "menus/bar_fill.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace bar_fill {

namespace {
// A hundred float steps of 0.01 end a hair short of 1; that hair must not cost a frame.
constexpr float kFullSlack = 1e-4f;
}  // namespace

void MoveToLoadingPlace(const engine::Ref<engine::Slider>& bar) {
    engine::Slider* s = bar.get();
    if (!s) return;
    if (auto* rt = s->gameObject().GetComponent<engine::RectTransform>()) rt->anchoredPosition.y = kBarY;
    glm::vec3 p = s->transform().localPosition();
    s->transform().SetLocalPosition({p.x, p.y, 0.0f});
}

engine::Routine FillEachFrame(engine::Ref<engine::Slider> bar, float step, std::function<void()> onFull) {
    for (;;) {
        co_await engine::EndOfFrame{};
        engine::Slider* s = bar.get();
        if (!s) break;
        if (s->value() < s->maxValue) {
            float next = s->value() + step;
            // With maxValue 1 and step 0.01, a sum of 0.9999993 is above 0.9999 and snaps to
            // exactly 1, so the test below ends the loop this frame.
            if (next > s->maxValue - kFullSlack) next = s->maxValue;
            s->SetValue(next);
        }
        if (s->value() >= s->maxValue) break;
        co_await engine::NextFrame{};
    }
    onFull();
}

}  // namespace bar_fill
