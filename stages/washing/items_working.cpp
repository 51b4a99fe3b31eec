/*
 * Applies a tool to the dirt pieces its trigger touches and decides when the job is done. The
 * trigger callbacks match the piece's tag with the tool's kind and pass the piece to one handler,
 * which changes its look and adds it to levelcompletecount. Some pieces are handled on first
 * contact, others change a little on each stay callback. Progress sends the count to the scene
 * manager, and Complete raises the shared event when the count reaches the group's size. That
 * event also sets the count back to zero, so the handlers show progress before they complete.
 */
#include "stages/washing/items_working.h"

#include <string>

#include "core/event_manager.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/sprite_renderer.h"
#include "engine/tweens.h"
#include "engine/world.h"
#include "stages/washing/item.h"
#include "stages/washing/soap.h"
#include "stages/washing/washing_scene_manager.h"

namespace {

// A blown leaf tumbles as it flies off.
constexpr float kLeafTumble = 540.0f;

// White leaves the sprite's own colours as they are; only the opacity varies.
engine::Color Faded(float alpha) { return {1.0f, 1.0f, 1.0f, alpha}; }

// Tools that work on the same pieces share a total: the brush scrubs the soap the sponge laid, and
// the buff takes off the wax the cream laid.
int CountOf(MyTool tool) {
    const WashingSceneManager* m = WashingSceneManager::Instance.get();
    if (!m) return 0;
    switch (tool) {
        case MyTool::Soap:
        case MyTool::Brush:
            return m->SoapCount;
        case MyTool::Leaf:
            return m->LeafCount;
        case MyTool::Paint:
            return m->PaintCount;
        case MyTool::Dust:
            return m->DustCount;
        case MyTool::Wax:
        case MyTool::Buff:
            return m->WaxCount;
    }
    return 0;
}

}  // namespace

void ItemsWorking::OnEnable() {
    // Tools are hidden and shown during the wash, so this can run more than once; the flag keeps a
    // second listener from being added. Without an event hub it stays false, and the next enable
    // tries again.
    if (subscribed_) return;
    EventManager* events = EventManager::Instance.get();
    if (!events) return;
    subscribed_ = true;
    // The event is shared, so each subscribed tool clears its count, whichever tool finished the
    // job.
    events->OnItemWorkingCompleted.AddListener(*this, [this] {
        world().log().Info("Soap Items: ", levelcompletecount);
        levelcompletecount = 0;
    });
}

// The member MyTool hides the enum of the same name, hence the leading `::` in these comparisons.
// For wax, entering only starts the tool's animation; the laying itself happens in
// OnTriggerStay2D.
void ItemsWorking::OnTriggerEnter2D(engine::Collider& other) {
    engine::GameObject& piece = other.gameObject();
    const std::string& tag = piece.tag();
    if (tag == "Soap" && MyTool == ::MyTool::Soap)
        LaySoap(piece);
    else if (tag == "Leaf" && MyTool == ::MyTool::Leaf)
        BlowLeaf(piece);
    else if (tag == "Soap" && MyTool == ::MyTool::Brush)
        ScrubSoap(piece);
    else if (tag == "Wax" && MyTool == ::MyTool::Wax)
        SetOn(true);
    if (tag == "Dust" && MyTool == ::MyTool::Brush) WipeDust(piece);
}

// The steps are per callback and are not scaled by time, so the speed of the work follows the rate
// at which these callbacks arrive.
void ItemsWorking::OnTriggerStay2D(engine::Collider& other) {
    engine::GameObject& piece = other.gameObject();
    const std::string& tag = piece.tag();
    if (tag == "Paint" && MyTool == ::MyTool::Paint)
        FadeAway(piece, kPaintStep, CountOf(MyTool));
    else if (tag == "Dust" && MyTool == ::MyTool::Dust)
        WashDust(piece, kDustStep, CountOf(MyTool));
    else if (tag == "Wax" && MyTool == ::MyTool::Wax)
        LayWax(piece, kWaxStep, CountOf(MyTool));
    else if (tag == "Wax" && MyTool == ::MyTool::Buff)
        FadeAway(piece, kBuffStep, CountOf(MyTool));
}

void ItemsWorking::OnTriggerExit2D(engine::Collider& other) {
    if (other.gameObject().tag() == "Wax" && MyTool == ::MyTool::Wax) SetOn(false);
}

void ItemsWorking::LaySoap(engine::GameObject& spot) {
    auto* record = spot.GetComponent<Soap>();
    // isDetected lets each spot count once, however often the sponge crosses it.
    if (record && !record->isDetected) {
        ++levelcompletecount;
        record->isDetected = true;
        if (auto* sprite = spot.GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(true);
        engine::DOScale(spot.transform(), 1.0f, kSoapGrowSeconds).SetEase(engine::Ease::Linear);
        if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetTrigger(kOn);
        Progress(CountOf(MyTool));
    }
    if (levelcompletecount >= CountOf(MyTool)) Complete();
}

void ItemsWorking::BlowLeaf(engine::GameObject& leaf) {
    // Turned off first, so a leaf in flight cannot meet the trigger again and be counted twice. It
    // counts at the touch, so the job can end while the last leaf is still flying.
    if (auto* box = leaf.GetComponent<engine::Collider>()) box->SetEnabled(false);
    ++levelcompletecount;
    engine::DOLocalMoveX(leaf.transform(), kLeafFlyToX, kLeafFlySeconds).SetEase(engine::Ease::Linear);
    engine::DOLocalRotate(leaf.transform(), {0.0f, 0.0f, kLeafTumble}, kLeafFlySeconds).SetEase(engine::Ease::Linear);
    const int total = CountOf(MyTool);
    Progress(total);
    if (levelcompletecount >= total) Complete();
}

// The spot counts when its fade ends, half a second after the touch, and the collider goes off at
// once so that one spot starts one fade.
void ItemsWorking::ScrubSoap(engine::GameObject& spot) {
    if (auto* box = spot.GetComponent<engine::Collider>()) box->SetEnabled(false);
    auto* sprite = spot.GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // The tool or the spot may be gone when the fade ends, so the callback holds references it can
    // test instead of plain pointers.
    engine::Ref<ItemsWorking> self(*this);
    engine::Ref<engine::GameObject> piece(spot);
    engine::DOFade(*sprite, 0.0f, kScrubSeconds).SetEase(engine::Ease::Linear).OnComplete([self, piece] {
        if (auto* p = piece.get()) p->SetActive(false);
        if (ItemsWorking* tool = self.get()) tool->CountOne(CountOf(tool->MyTool), true);
    });
}

// Washing leaves dust at kWashedAlpha; the brush clears what remains. This adds nothing to the
// count, so the brush's job depends on soap alone.
void ItemsWorking::WipeDust(engine::GameObject& dust) {
    world().log().Write("Dust and Brush!");
    auto* sprite = dust.GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    engine::Ref<engine::GameObject> piece(dust);
    engine::DOFade(*sprite, 0.0f, kWipeSeconds).SetEase(engine::Ease::Linear).OnComplete([piece] {
        if (auto* p = piece.get()) p->SetActive(false);
    });
}

// Lowers the opacity by one step per contact, and below kGoneAlpha drops it straight to zero.
// Paint starting at 1 with steps of 0.03 reaches 0.19 on the 27th contact and is set to zero; the
// 28th hides the spot and counts it. Hiding it keeps it from counting again.
void ItemsWorking::FadeAway(engine::GameObject& spot, float step, int total) {
    auto* sprite = spot.GetComponent<engine::SpriteRenderer>();
    auto* record = spot.GetComponent<Item>();
    if (!sprite || !record) return;
    if (sprite->color.a > 0.0f) {
        record->Alpha -= step;
        sprite->color = Faded(record->Alpha);
        if (sprite->color.a < kGoneAlpha) sprite->color = Faded(0.0f);
        return;
    }
    // Gone from sight on the step before: counted now.
    spot.SetActive(false);
    CountOne(total, false);
}

void ItemsWorking::WashDust(engine::GameObject& dust, float step, int total) {
    auto* sprite = dust.GetComponent<engine::SpriteRenderer>();
    auto* record = dust.GetComponent<Item>();
    // Dust already at or below the washed opacity is left alone, which keeps a piece from being
    // counted twice. From 1, steps of 0.01 take about forty contacts to get there.
    if (!sprite || !record || sprite->color.a <= kWashedAlpha) return;
    record->Alpha -= step;
    sprite->color = Faded(record->Alpha);
    if (sprite->color.a <= kWashedAlpha) CountOne(total, false);
}

void ItemsWorking::LayWax(engine::GameObject& spot, float step, int total) {
    auto* sprite = spot.GetComponent<engine::SpriteRenderer>();
    auto* record = spot.GetComponent<Item>();
    if (!sprite || !record) return;
    // The opacity has to pass 1 before the spot counts, so the contact after the last rise does
    // the counting. Alpha stays slightly above 1, and buffing later fades the spot from that
    // value.
    if (sprite->color.a <= 1.0f) {
        record->Alpha += step;
        sprite->color = Faded(record->Alpha);
        return;
    }
    if (!record->isDetected) {
        record->isDetected = true;
        ++levelcompletecount;
        Progress(total);
    }
    // Contact goes on after a spot is laid, so this is reached repeatedly. With a total above
    // zero, the reset count no longer matches once the job has ended.
    if (levelcompletecount == total) Complete();
}

// With completeAtLeast a count beyond the total also ends the job; without it only an exact match
// does. A count of 9 with a total of 8 completes the first way and not the second.
void ItemsWorking::CountOne(int total, bool completeAtLeast) {
    ++levelcompletecount;
    Progress(total);
    if (completeAtLeast ? levelcompletecount >= total : levelcompletecount == total) Complete();
}

void ItemsWorking::SetOn(bool on) {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetBool(kOn, on);
}

void ItemsWorking::Progress(int total) {
    if (auto* m = WashingSceneManager::Instance.get()) m->ShowItemWorkingProgress(total, levelcompletecount);
}

void ItemsWorking::Complete() {
    if (auto* events = EventManager::Instance.get()) events->OnItemWorkingCompleted.Invoke();
}
