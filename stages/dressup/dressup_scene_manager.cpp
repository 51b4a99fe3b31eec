/*
 * Runs the dressing room from the choice of driver to the boarding walk. Taps arrive through
 * ClickActions: Boy or Girl picks the driver, and then OpenItem opens an item's work panel with
 * its tray pieces. When the last piece is in, OnItemWorkingCompleted swaps the item's ClickItem
 * for a DressUpItemDrag, and dropping that on the driver calls ChangeItem. Once a cap and a suit
 * are both on, Next is offered; it saves, dresses the side pose and lets Boarding load the next
 * scene. The isCapChanges and isDressChanges flags silence hints already followed.
 */
#include "stages/dressup/dressup_scene_manager.h"

#include <exception>
#include <string>

#include "core/click_actions.h"
#include "core/click_item.h"
#include "core/event_manager.h"
#include "core/gesture_presets.h"
#include "core/persistable_so.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/stage_steps.h"
#include "core/vehicle_catalogue.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/collider.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "services/analytics_report.h"
#include "stages/dressup/dress_up_item_drag.h"
#include "stages/dressup/dressup_character_animation.h"

engine::Ref<DressupSceneManager> DressupSceneManager::Instance;

namespace {

using engine::Ease;
using engine::LoopType;
using M = DressupSceneManager;

// One row per DressType: the objects of the scene that belong to that item.
struct ItemRow {
    // Members are named by pointer, so the table can be built at compile time and is read through
    // the manager with `this->*`. Each lookup sees the object wired at that moment.
    M::Object M::*item;
    M::Object M::*panel;
    M::Object M::*parent;
    M::Object M::*completed;
    M::Object M::*panelMark;
    glm::vec3 M::*start;
    ClickItem::Buttons button;
};

// The order must follow DressType, since RowOf uses the value as an index: Cap1 is row 0, Dress1
// row 3. Mind the letter case: for caps the lower-case member is the item and the capitalised one
// its panel, for suits it is the other way round.
constexpr std::array<ItemRow, M::kItemCount> kRows{{
    {&M::cap1, &M::Cap1, &M::Cap1Parent, &M::CompletedCap1, &M::Cap1panel, &M::Cap1PosStart, ClickItem::Buttons::cap1},
    {&M::cap2, &M::Cap2, &M::Cap2Parent, &M::CompletedCap2, &M::Cap2panel, &M::Cap2PosStart, ClickItem::Buttons::cap2},
    {&M::cap3, &M::Cap3, &M::Cap3Parent, &M::CompletedCap3, &M::Cap3panel, &M::Cap3PosStart, ClickItem::Buttons::cap3},
    {&M::Dress1, &M::dress1, &M::Dress1Parent, &M::CompletedDress1, &M::Dress1panel, &M::dress1PosStart,
     ClickItem::Buttons::dress1},
    {&M::Dress2, &M::dress2, &M::Dress2Parent, &M::CompletedDress2, &M::Dress2panel, &M::dress2PosStart,
     ClickItem::Buttons::dress2},
    {&M::Dress3, &M::dress3, &M::Dress3Parent, &M::CompletedDress3, &M::Dress3panel, &M::dress3PosStart,
     ClickItem::Buttons::dress3},
}};

// Gives null for a value outside the table; a negative one turns into a huge index and fails the
// same test. The lookups below pass that null on, or a zero vector in the case of StartPosition.
const ItemRow* RowOf(DressType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kRows.size() ? &kRows[i] : nullptr;
}

// Half transparent marks an item still to be made; OnItemWorkingCompleted makes it solid.
constexpr engine::Color kHalfShown{1.0f, 1.0f, 1.0f, 0.5f};
constexpr engine::Color kShown{1.0f, 1.0f, 1.0f, 1.0f};
using steps::kMusicVolume;
constexpr float kHintHandWait = 2.0f;
constexpr float kChosenSlide = 0.1f;
constexpr float kOtherSlide = 0.5f;
constexpr float kNextPulseScale = 0.8f;
constexpr float kNextPulseSeconds = 0.5f;
constexpr float kDragDelay = 1.0f;
constexpr float kDragSeconds = 1.0f;
constexpr float kParticleDelay = 1.0f;
constexpr float kPanelHideDelay = 1.0f;
constexpr float kCapBounce = 0.1f;
constexpr float kDressBounce = 0.02f;
constexpr float kDressBounceSeconds = 0.3f;
constexpr float kDressBounceDelay = 1.0f;
// Four rounds of 0.3 s make 1.2 s of bouncing, for caps as well as suits.
constexpr int kDressBounceLoops = 4;
using steps::kCompletedVolume;
constexpr float kBoardWalkSeconds = 2.5f;
constexpr float kBoardLiftSeconds = 0.2f;
constexpr float kBoardDropDelay = 0.2f;
constexpr float kBoardDropSeconds = 2.0f;

engine::Animator* HandAnimation(engine::GameObject* hand) {
    return hand ? hand->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void DressupSceneManager::PlaySfx(Clip AudioManager::*slot, float volume) {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->*slot, volume);
}

void DressupSceneManager::PlayClip(const Clip& clip, float volume) {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(clip, volume);
}

void DressupSceneManager::SetShown(const Object& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

engine::GameObject* DressupSceneManager::ItemObject(DressType type) const {
    const ItemRow* row = RowOf(type);
    return row ? (this->*(row->item)).get() : nullptr;
}

engine::GameObject* DressupSceneManager::WorkPanel(DressType type) const {
    const ItemRow* row = RowOf(type);
    return row ? (this->*(row->panel)).get() : nullptr;
}

engine::GameObject* DressupSceneManager::TrayParent(DressType type) const {
    const ItemRow* row = RowOf(type);
    return row ? (this->*(row->parent)).get() : nullptr;
}

glm::vec3 DressupSceneManager::StartPosition(DressType type) const {
    const ItemRow* row = RowOf(type);
    return row ? this->*(row->start) : glm::vec3(0.0f);
}

// No driver, or one without a ClickItem, counts as not the boy, and callers then use the girl's
// parts.
bool DressupSceneManager::IsBoySelected() const {
    engine::GameObject* player = SelectedPlayer.get();
    auto* target = player ? player->GetComponent<ClickItem>() : nullptr;
    return target && target->button == ClickItem::Buttons::Boy;
}

void DressupSceneManager::Awake() { Instance = this; }

void DressupSceneManager::Start() {
    for (const ItemRow& row : kRows) {
        engine::GameObject* item = (this->*(row.item)).get();
        if (!item) continue;
        // Kept for the hint hand, which later starts its drag from here even if the item has been
        // moved.
        this->*(row.start) = item->transform().position();
        if (auto* sprite = item->GetComponent<engine::SpriteRenderer>()) sprite->color = kHalfShown;
    }
    SetShown(DragController, false);
    // Done before the hub is looked up, so the taps are registered even when Start returns early.
    RegisterClicks();
    EventManager* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("DressupSceneManager: no event hub; the dressing room stays asleep");
        return;
    }
    events->OnLoadingComplete.AddListener(*this, [this] { OnLoadingComplete(); });
    events->OnDressUpItemWorkingCompleted.AddListener(*this, [this](DressType t) { OnItemWorkingCompleted(t); });
}

void DressupSceneManager::RegisterClicks() {
    ClickActions& clicks = ClickActions::Of(world());
    clicks.Register(
        ClickItem::Buttons::Boy,
        [this](ClickItem& item) {
            PlaySfx(&AudioManager::Nice, 1.0f);
            // StopJump lands the figure before Boy slides it across.
            if (auto* animation = item.gameObject().GetComponent<DressupCharacterAnimation>()) animation->StopJump();
            Boy();
        },
        *this);
    clicks.Register(
        ClickItem::Buttons::Girl,
        [this](ClickItem& item) {
            PlayClip(cool, 1.0f);
            if (auto* animation = item.gameObject().GetComponent<DressupCharacterAnimation>()) animation->StopJump();
            Girl();
        },
        *this);
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const auto type = static_cast<DressType>(i);
        clicks.Register(
            kRows[i].button,
            [this, type](ClickItem& item) {
                // One work panel at a time: a second one opened over the first mixed their
                // templates and trays, and neither item could be finished.
                if (CharacterSelected && !OtherPanelOpen(type))
                    OpenItem(type);
                else
                    Wiggle(item.transform());
            },
            *this);
    }
}

void DressupSceneManager::Wiggle(engine::Transform& item) {
    // "Pick a driver first." A tap during a wiggle starts again from the upright pose.
    world().tweens().Kill(item);
    glm::vec3 upright = item.localEulerAngles();
    upright.z = 0.0f;
    item.SetLocalEulerAngles(upright);
    PlayGesture(item, Gesture::Shake);
}

void DressupSceneManager::OnLoadingComplete() {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleBG(Music1, kMusicVolume, true);
    // The handle doubles as a flag: non-zero means the hint still swings between the drivers and
    // Boy or Girl has to stop it.
    slectionKid = StartRoutine(ClickKid());
}

engine::Routine DressupSceneManager::ClickKid() {
    for (;;) {
        PointBoy();
        co_await engine::Wait{kHintHandWait};
        PointGirl();
        co_await engine::Wait{kHintHandWait};
    }
}

void DressupSceneManager::PointBoy() {
    if (auto* hand = Indicator.get()) {
        hand->SetActive(true);
        hand->transform().SetPosition(kPointBoy);
    }
}

void DressupSceneManager::PointGirl() {
    if (auto* hand = Indicator.get()) {
        hand->SetActive(true);
        hand->transform().SetPosition(kPointGirl);
    }
}

void DressupSceneManager::PointCap(const glm::vec3& position) {
    // Once a cap has been put on, the hint about caps has done its work; callers need not check
    // for that themselves.
    if (isCapChanges) return;
    engine::GameObject* hand = Indicator.get();
    if (!hand) return;
    if (auto* animation = HandAnimation(hand)) animation->SetEnabled(true);
    hand->SetActive(true);
    hand->transform().SetPosition(position);
}

void DressupSceneManager::PointDress(const glm::vec3& position) {
    if (isDressChanges) return;
    engine::GameObject* hand = Indicator.get();
    if (!hand) return;
    // DragDress switches the animator off for its slide, so pointing has to switch it on again.
    if (auto* animation = HandAnimation(hand)) animation->SetEnabled(true);
    hand->SetActive(true);
    hand->transform().SetPosition(position);
}

void DressupSceneManager::HideIndicator() { SetShown(Indicator, false); }

engine::Routine DressupSceneManager::DragCap(glm::vec3 position) {
    co_await engine::Wait{kDragDelay};
    // Tested after the wait, as the cap may have been put on during that second.
    if (isCapChanges) co_return;
    if (auto* animation = HandAnimation(Indicator.get())) animation->SetEnabled(false);
    PointCap(position);
    // `drag` serves caps and suits alike; without this an earlier slide would still pull at the
    // same hand.
    drag.Kill();
    engine::GameObject* hand = Indicator.get();
    if (!hand) co_return;
    // Each loop jumps back to where the tween began, so the hand has to stand on the item first.
    hand->transform().SetPosition(position);
    drag = engine::DOMove(hand->transform(), kDriverPlace, kDragSeconds).SetLoops(-1, LoopType::Restart);
}

engine::Routine DressupSceneManager::DragDress(glm::vec3 position) {
    co_await engine::Wait{kDragDelay};
    if (isDressChanges) co_return;
    PointDress(position);
    // PointDress has just turned the animator on, and it must not move the hand during the slide.
    if (auto* animation = HandAnimation(Indicator.get())) animation->SetEnabled(false);
    drag.Kill();
    engine::GameObject* hand = Indicator.get();
    if (!hand) co_return;
    hand->transform().SetPosition(position);
    drag = engine::DOMove(hand->transform(), kDriverPlace, kDragSeconds).SetLoops(-1, LoopType::Restart);
}

void DressupSceneManager::Chosen(engine::GameObject& chosen) {
    SelectedPlayer = chosen;
    CharacterSelected = true;
    if (auto* burst = Particle.get()) burst->Play();
    PlaySfx(&AudioManager::PlayClickSound, 1.0f);
}

// Offers the way on from three places: Boy and Girl for a level already dressed, ChangeItem once
// cap and suit are on.
void DressupSceneManager::PulseNext() {
    engine::GameObject* next = NextButton.get();
    if (!next) return;
    next->SetActive(true);
    // Each call would otherwise lay one more pulse over the last.
    nextPulse_.Kill();
    nextPulse_ = engine::DOScale(next->transform(), kNextPulseScale, kNextPulseSeconds)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo);
}

void DressupSceneManager::Boy() {
    Singleton::SelectedCH = 0;
    engine::GameObject* boy = BoyCharacter.get();
    if (!boy) return;
    engine::DOMoveX(boy->transform(), kDriverPlace.x, kChosenSlide).SetEase(Ease::Linear);
    if (engine::GameObject* girl = GirlCharacter.get()) {
        // The callback runs half a second later, so it holds a reference it can test instead of a
        // raw pointer.
        engine::Ref<engine::GameObject> away(girl);
        engine::DOMoveX(girl->transform(), kGirlAwayX, kOtherSlide).SetEase(Ease::Flash).OnComplete([away] {
            if (auto* g = away.get()) g->SetActive(false);
        });
    }
    Chosen(*boy);
    if (auto* item = cap1.get()) PointCap(item->transform().position());
    // Guarded by the handle because StopAllRoutines stops everything: on a second tap it would
    // also cut off a HidePanel or DragCap still waiting. At the first choice it keeps ClickKid
    // from taking the hand away from the cap.
    if (slectionKid) StopAllRoutines();
    slectionKid = 0;
    if (Singleton::Level.DressupStatus) PulseNext();
}

void DressupSceneManager::Girl() {
    Singleton::SelectedCH = 1;
    if (auto* item = cap1.get()) PointCap(item->transform().position());
    engine::GameObject* girl = GirlCharacter.get();
    if (!girl) return;
    if (engine::GameObject* boy = BoyCharacter.get()) {
        engine::Ref<engine::GameObject> away(boy);
        engine::DOMoveX(boy->transform(), kBoyAwayX, kOtherSlide).SetEase(Ease::Flash).OnComplete([away] {
            if (auto* b = away.get()) b->SetActive(false);
        });
        if (auto* animation = boy->GetComponent<DressupCharacterAnimation>()) animation->SetEnabled(false);
    }
    engine::DOMoveX(girl->transform(), kDriverPlace.x, kChosenSlide).SetEase(Ease::Linear);
    Chosen(*girl);
    if (Singleton::Level.DressupStatus) PulseNext();
    if (slectionKid) StopAllRoutines();
    slectionKid = 0;
}

void DressupSceneManager::ActiveChild(engine::GameObject* parent) {
    if (!parent) return;
    // Drag hides an entry when its piece is taken, so a tray opened again has to get its pieces
    // back. Goes one level deep.
    for (engine::Transform* child : parent->transform().children()) child->gameObject().SetActive(true);
}

bool DressupSceneManager::OtherPanelOpen(DressType type) const {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        engine::GameObject* panel = WorkPanel(static_cast<DressType>(i));
        // The item's own panel is left out, so a tap on the same item can open it again. A
        // finished panel stays up for a second, and during that time the other items still wiggle.
        if (static_cast<DressType>(i) != type && panel && panel->activeInHierarchy()) return true;
    }
    return false;
}

void DressupSceneManager::OpenItem(DressType type) {
    const ItemRow* row = RowOf(type);
    if (!row || leaving_) return;
    // Must be set before a piece can land: DressupItemDetector reads it to choose the counter and
    // to name the finished item.
    Dresstype = type;
    SetShown(this->*(row->panel), true);
    HideIndicator();
    SetShown(DragController, true);
    PlaySfx(&AudioManager::Popupsound, 1.0f);
    // One tray serves every item: only the open item's pieces are in it.
    for (const ItemRow& other : kRows) SetShown(this->*(other.parent), &other == row);
    ActiveChild((this->*(row->parent)).get());
}

void DressupSceneManager::ClosePanel() {
    PlaySfx(&AudioManager::ClosePopup, 1.0f);
    // Both counters go back to full because the template also empties when next shown. If two
    // pieces were in, a counter left two short would announce the item two pieces early.
    CapItemWorking = kCapPieces;
    DressItemWorking = kDressPieces;
}

void DressupSceneManager::OnItemWorkingCompleted(DressType type) {
    SetShown(DragController, false);
    const ItemRow* row = RowOf(type);
    if (!row) return;
    StartRoutine(PlayParticle());
    engine::GameObject* item = (this->*(row->item)).get();
    // Without its ClickItem the item no longer opens a panel, and the touch belongs to the
    // DressUpItemDrag added below.
    if (item)
        if (auto* target = item->GetComponent<ClickItem>()) world().Destroy(*target);
    // The next cap or suit starts from a full count; the other kind's counter is left alone.
    if (IsCap(type))
        CapItemWorking = kCapPieces;
    else
        DressItemWorking = kDressPieces;
    SetShown(this->*(row->panelMark), false);
    SetShown(this->*(row->completed), true);
    StartRoutine(HidePanel(this->*(row->panel)));
    if (!item) return;
    // Bounce and DressUpItemDrag::Awake each note the item's pose. Neither is disturbed, as the
    // bounce waits one second before it moves anything.
    Bounce(*item, type);
    item->AddComponent<DressUpItemDrag>(type);
    if (IsCap(type))
        StartRoutine(DragCap(this->*(row->start)));
    else
        StartRoutine(DragDress(this->*(row->start)));
    if (auto* sprite = item->GetComponent<engine::SpriteRenderer>()) sprite->color = kShown;
}

void DressupSceneManager::Bounce(engine::GameObject& item, DressType type) {
    engine::Transform& t = item.transform();
    engine::Ref<engine::Transform> ref(t);
    if (IsCap(type)) {
        const glm::vec3 rest = t.localPosition();
        // A cap hops 0.1 above its rest, from 1.5 to 1.6 say; Cap3 goes to a fixed height instead.
        const float top = type == DressType::Cap3 ? kCap3BounceY : rest.y + kCapBounce;
        // Restart loops end at the top, not at rest, so the last step has to put the cap back.
        engine::DOLocalMoveY(t, top, kDressBounceSeconds)
            .SetDelay(kDressBounceDelay)
            .SetLoops(kDressBounceLoops, LoopType::Restart)
            .OnComplete([ref, rest] {
                if (auto* x = ref.get()) x->SetLocalPosition(rest);
            });
    } else {
        const glm::vec3 rest = t.localScale();
        // Suits swell rather than hop: a scale of 0.5 goes to 0.52. The x scale stands for all
        // axes, and the end restores the stored vector.
        engine::DOScale(t, rest.x + kDressBounce, kDressBounceSeconds)
            .SetDelay(kDressBounceDelay)
            .SetLoops(kDressBounceLoops, LoopType::Restart)
            .OnComplete([ref, rest] {
                if (auto* x = ref.get()) x->SetLocalScale(rest);
            });
    }
}

engine::Routine DressupSceneManager::PlayParticle() {
    co_await engine::Wait{kParticleDelay};
    if (auto* burst = Particle.get()) burst->Play();
    PlaySfx(&AudioManager::WorkingCompleteSound, 1.0f);
}

// The panel is passed by value, so the coroutine keeps its own copy over the wait. That second
// leaves the finished mark in sight before the panel goes.
engine::Routine DressupSceneManager::HidePanel(Object panel) {
    if (auto* burst = Particle.get()) burst->Play();
    PlaySfx(&AudioManager::WashItemWorkingComplete, 1.0f);
    co_await engine::Wait{kPanelHideDelay};
    SetShown(panel, false);
}

void DressupSceneManager::ChangeItem(DressType type) {
    if (auto* burst = Particle.get()) burst->Play();
    const bool boy = IsBoySelected();
    switch (type) {
        case DressType::Cap1:
        case DressType::Cap2:
        case DressType::Cap3: {
            const Object* hats[2][3] = {{&Girlhat1, &Girlhat2, &Girlhat3}, {&Boyhat1, &Boyhat2, &Boyhat3}};
            // Clears both drivers' hats, so a change of cap leaves no old one under the new.
            for (const auto& row : hats)
                for (const Object* hat : row) SetShown(*hat, false);
            const auto slot = static_cast<std::size_t>(type);
            SetShown(*hats[boy ? 1 : 0][slot], true);
            // A cap worn before comes back to the rack: after Cap1 then Cap3, Cap1 is shown again,
            // and its OnEnable puts it in its old place.
            for (DressType other : {DressType::Cap1, DressType::Cap2, DressType::Cap3})
                if (other != type)
                    if (auto* o = ItemObject(other)) o->SetActive(true);
            isCap = true;
            selectedCap = type;
            PlayClip(cool, 1.0f);
            drag.Kill();
            // Leads on to the suits; PointDress does nothing if one is already on.
            if (auto* suit = Dress1.get()) PointDress(suit->transform().position());
            isCapChanges = true;
            break;
        }
        case DressType::Dress1:
        case DressType::Dress2:
        case DressType::Dress3: {
            // The picture sets are shifted against the slots: Dress1 wears set 2, Dress2 set 3,
            // Dress3 set 1. DressSidePose numbers its sets straight, so an index from one does not
            // serve the other.
            if (type == DressType::Dress1) ChangeDress(top2, bottom2, left2, right2);
            if (type == DressType::Dress2) ChangeDress(top3, bottom3, left3, right3);
            if (type == DressType::Dress3) ChangeDress(top1, bottom1, left1, right1);
            for (DressType other : {DressType::Dress1, DressType::Dress2, DressType::Dress3})
                if (other != type)
                    if (auto* o = ItemObject(other)) o->SetActive(true);
            isDressup = true;
            selectedDress = type;
            PlayClip(Good, 1.0f);
            drag.Kill();
            // The cap of the same slot: Dress1 with cap1 and so on.
            const auto cap = static_cast<DressType>(static_cast<int>(type) - static_cast<int>(DressType::Dress1));
            // For Dress2 the slot is 4 - 3 = 1, Cap2. Its stored start stands in if the object is
            // gone. If a cap is already on, DragCap gives up after its wait.
            StartRoutine(DragCap(ItemObject(cap) ? ItemObject(cap)->transform().position() : StartPosition(cap)));
            isDressChanges = true;
            break;
        }
    }
    // Needs both, in either order. The hand stays hidden afterwards, as the flags set above turn
    // the hint methods into no-ops.
    if (isCap && isDressup) {
        PulseNext();
        HideIndicator();
    }
}

void DressupSceneManager::ChangeDress(const std::string& top, const std::string& bottom, const std::string& left,
                                      const std::string& right) {
    isDressChanges = true;
    HideIndicator();
    const bool boy = IsBoySelected();
    const Sprite& t = boy ? BoyTop : GirlTop;
    const Sprite& b = boy ? BoyBottom : GirlBottom;
    const Sprite& l = boy ? BoyLeftArm : GirlLeftArm;
    const Sprite& r = boy ? BoyRightArm : GirlRightArm;
    if (auto* s = t.get()) s->sprite = top;
    if (auto* s = b.get()) s->sprite = bottom;
    if (auto* s = l.get()) s->sprite = left;
    if (auto* s = r.get()) s->sprite = right;
}

// --- the ways out ---

void DressupSceneManager::ReportUsers(const char* value) {
    AnalyticsReport::ReportCustomEvent(
        Events::Users, std::string(ToString(Events::Dressup)) + "-" + Singleton::GetLevelNumber(), value);
}

void DressupSceneManager::Next() {
    if (leaving_) return;
    // Set before anything else: a second tap must not save, report or board twice, and OpenItem
    // looks at it as well.
    leaving_ = true;
    // Set in memory first, so this session knows the stage is done even when there is no store to
    // write to.
    Singleton::Level.DressupStatus = true;
    PersistableSO* store = PersistableSO::Instance.get();
    if (store && store->LevelStatus) {
        store->LevelStatus->DressupStatus = true;
        store->WriteData();
    } else {
        world().log().Write("DressupSceneManager: no progress store; the finished dress-up is not saved");
    }
    // Stops the rack items from being touched or carried during the boarding; an item may have
    // more than one box.
    for (const ItemRow& row : kRows)
        if (engine::GameObject* item = (this->*(row.item)).get())
            for (auto* box : item->GetComponents<engine::BoxCollider2D>()) box->SetEnabled(false);
    HideIndicator();
    drag.Kill();
    if (auto* burst = Particle.get()) burst->Play();
    PlayClip(LetsGo, 1.0f);
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    const bool boy = IsBoySelected();
    SetShown(SelectedPlayer, false);
    SetShown(NextButton, false);
    SetShown(DragController, false);
    SetShown(Room, false);
    SetShown(BoardingView, true);
    DressSidePose(boy);
    // The way to the next scene runs through this routine, as Boarding loads it at the end.
    if (engine::GameObject* pose = (boy ? BoySidePose : GirlSidePose).get()) StartRoutine(Boarding(*pose));
    ReportUsers(ToString(Events::Completed));
}

void DressupSceneManager::DressSidePose(bool boy) {
    const int cap = static_cast<int>(selectedCap);
    // Cap1 to Cap3 are 0 to 2. Cap2 shows the second hat; Cap3 shows the first with
    // SideCapSprites[2], or with the picture it has if that entry is empty.
    if (cap >= 0 && cap < 3) {
        // The first side cap stands for caps 1 and 3; it takes the picture of the one worn.
        Object& first = boy ? boyCap1 : GirlCap;
        Object& second = boy ? boyCap2 : girlCap1;
        SetShown(first, cap != 1);
        SetShown(second, cap == 1);
        if (auto* c = first.get())
            if (auto* sprite = c->GetComponent<engine::SpriteRenderer>(); sprite && cap != 1)
                if (!SideCapSprites[cap].empty()) sprite->sprite = SideCapSprites[cap];
    }
    // Dress1 gives 3 - 3 + 1 = 1 and Dress3 gives 3; a cap value comes out at 0 or below and
    // leaves the clothes alone.
    const int set = static_cast<int>(selectedDress) - static_cast<int>(DressType::Dress1) + 1;
    if (set >= 1 && set <= 3) {
        const std::string* body[] = {&DressSprite1, &DressSprite2, &DressSprite3};
        const std::string* leftLeg[] = {&LeftLegSprite1, &LeftLegSprite2, &LeftLegSprite3};
        const std::string* rightLeg[] = {&RightLegSprite1, &RightLegSprite2, &RightLegSprite3};
        const std::string* leftHand[] = {&LeftHandSprite1, &LeftHandSprite2, &LeftHandSprite3};
        const std::string* rightHand[] = {&RightHandSprite1, &RightHandSprite2, &RightHandSprite3};
        const auto n = static_cast<std::size_t>(set - 1);
        auto put = [](const Sprite& s, const std::string& picture) {
            if (auto* r = s.get()) r->sprite = picture;
        };
        if (boy) {
            // The boy's hands cross: his right hand wears the left-hand picture.
            put(Body, *body[n]);
            put(RightHand, *leftHand[n]);
            put(LeftHand, *rightHand[n]);
            put(LeftLeg, *leftLeg[n]);
            put(RightLeg, *rightLeg[n]);
        } else {
            put(GirlBody, *body[n]);
            put(GirlLeftHand, *leftHand[n]);
            put(GirlRightHand, *rightHand[n]);
            put(GirlLeftLeg, *leftLeg[n]);
            put(GirlRightLeg, *rightLeg[n]);
        }
    }
    SetShown(boy ? BoySidePose : GirlSidePose, true);
}

engine::Routine DressupSceneManager::Boarding(engine::GameObject& pose) {
    engine::Transform& t = pose.transform();
    // Smaller and smaller as the driver walks off to the vehicle.
    engine::DOScale(t, kBoardScale, kBoardWalkSeconds).SetEase(Ease::Linear);
    // The shrinking above is not awaited, so it runs beside this walk and takes the same 2.5 s. A
    // false result from any of the awaited moves ends the routine, and then no scene is loaded.
    if (!co_await engine::DOMove(t, kBoardWalkTo, kBoardWalkSeconds).SetEase(Ease::Linear)) co_return;

    if (engine::Transform* first = t.GetChild(0)) first->gameObject().SetActive(false);
    // One shift for all sprites puts the figure in another layer while its parts keep their order
    // among themselves.
    for (auto* sprite : pose.GetComponentsInChildren<engine::SpriteRenderer>())
        sprite->sortingOrder += kInsideOrderShift;
    if (auto* animation = pose.GetComponent<engine::Animator>()) animation->SetTrigger("lift");
    if (!co_await engine::DOMove(t, kBoardLiftTo, kBoardLiftSeconds).SetEase(Ease::Flash)) co_return;

    co_await engine::Wait{kBoardDropDelay};
    if (!co_await engine::DOMoveY(t, kBoardDropToY, kBoardDropSeconds).SetEase(Ease::Linear)) co_return;

    // A level without a catalogue entry goes on to Fueling.
    const VehicleEntry* vehicle = VehicleCatalogue::Find(Singleton::SelectedLevel);
    world().LoadScene(vehicle ? std::string(vehicle->sceneAfterDressUp) : std::string(SceneNames::Fueling));
}

void DressupSceneManager::Home() {
    // Sent before the scene is asked for. With no catalogue entry the player stays here, as there
    // is no scene to go back to.
    ReportUsers(ToString(Events::Back));
    PlaySfx(&AudioManager::ButtonClick, 1.0f);
    if (const VehicleEntry* vehicle = VehicleCatalogue::Find(Singleton::SelectedLevel))
        world().LoadScene(std::string(vehicle->assemblyScene));
}

void DressupSceneManager::MainMenuHome() {
    ReportUsers(ToString(Events::Home));
    // Static, so it survives the change of scene and MainMenu can read it.
    MainMenu::isHome = true;
    PlaySfx(&AudioManager::ButtonClick, 1.0f);
    world().LoadScene(SceneNames::MainMenu);
}

void DressupSceneManager::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(BoyCharacter, "BoyCharacter");
    check.Wired(GirlCharacter, "GirlCharacter");
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const ItemRow& row = kRows[i];
        // The number in the messages is the DressType: 0 to 2 are caps, 3 to 5 suits, so `work
        // panel 4` is the second suit's.
        const std::string n = std::to_string(i);
        check.Wired(this->*(row.item), "item " + n);
        check.Wired(this->*(row.panel), "work panel " + n);
        check.Wired(this->*(row.parent), "tray row " + n);
        check.Wired(this->*(row.completed), "finished mark " + n);
        check.Wired(this->*(row.panelMark), "panel mark " + n);
    }
    for (const Sprite* s : {&BoyTop, &BoyBottom, &BoyLeftArm, &BoyRightArm, &GirlTop, &GirlBottom, &GirlLeftArm,
                            &GirlRightArm, &Body, &LeftLeg, &RightLeg, &LeftHand, &RightHand, &GirlBody, &GirlLeftLeg,
                            &GirlRightLeg, &GirlLeftHand, &GirlRightHand})
        check.Require(static_cast<bool>(*s), "a driver's part is not wired");
    for (const Object* o :
         {&Boyhat1, &Boyhat2, &Boyhat3, &Girlhat1, &Girlhat2, &Girlhat3, &boyCap1, &boyCap2, &GirlCap, &girlCap1})
        check.Require(static_cast<bool>(*o), "a hat is not wired");
    for (const std::string* s : {&top1, &top2, &top3, &DressSprite1, &DressSprite2, &DressSprite3})
        check.Require(!s->empty(), "a suit picture is missing");
    check.Wired(NextButton, "NextButton");
    check.Wired(Indicator, "Indicator");
    check.Wired(Particle, "Particle");
    check.Wired(DragController, "DragController");
    check.Wired(BoySidePose, "BoySidePose");
    check.Wired(GirlSidePose, "GirlSidePose");
    check.Wired(Room, "Room");
    check.Wired(BoardingView, "BoardingView");
    check.Require(cool && Good && Yeah && Music1 && LetsGo, "a voice clip or the music is missing");
}
