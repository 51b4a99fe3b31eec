/*
 * Drives the UI event system with scripted fingers and checks what buttons, selection, canvas
 * groups and raycasts make of them. The fixture builds one world with a 1920x1080 canvas; a test
 * adds panels and buttons, moves a finger through the harness and runs frames so that the event
 * system can react. Results come back through listener counts, a shared journal of pointer hooks,
 * or state read directly from the event system and the widgets. Counts run on through a test, so a
 * later check often expects an unchanged number.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/event_system.h"
#include "engine/image.h"
#include "tests/engine/ui_builder.h"
#include "tests/support/harness.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::PointerEventData;
using engine::RectTransform;

// Writes the pointer hooks it gets into a shared journal as "name.hook".
class PointerRecorder : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    // Recorders on several objects append to one journal, which keeps the order of hooks between
    // objects as well as on each.
    explicit PointerRecorder(std::vector<std::string>* j) : journal(j) {}
    std::vector<std::string>* journal;
    void OnPointerEnter(PointerEventData&) override { journal->push_back(name() + ".enter"); }
    void OnPointerExit(PointerEventData&) override { journal->push_back(name() + ".exit"); }
};

// Members are built in the order they stand: world refers into h, ui needs world, and canvas needs
// ui, so h has to stay first.
struct EventSystemTest : ::testing::Test {
    harness::Harness h{1, {1920, 1080}};  // canvas units are pixels here
    engine::World& world = h.world();
    uitest::UiBuilder ui{world};
    engine::Canvas& canvas = ui.MakeCanvas("canvas");
    engine::EventSystem& events = world.eventSystem();

    // Screen point of a canvas point (y up) on this 1920x1080 screen.
    static glm::vec2 At(float x, float y) { return {x, 1080.0f - y}; }

    struct Counts {
        int clicks = 0, presses = 0, releases = 0;
    };
    // The position is an offset from the parent's centre with y up: {0, 0} on the canvas lands at
    // screen point (960, 540). The listeners hold n by reference, so several buttons can add to
    // the same Counts.
    Button& MakeButton(const std::string& name, GameObject& parent, glm::vec2 pos, Counts& n) {
        auto& rt = ui.Panel(name, parent, pos, {200, 100});
        auto& b = rt.gameObject().AddComponent<Button>();
        b.onClick.AddListener([&n] { ++n.clicks; });
        b.onPress.AddListener([&n] { ++n.presses; });
        b.onRelease.AddListener([&n] { ++n.releases; });
        return b;
    }
};

TEST_F(EventSystemTest, ButtonClicksOnlyForATapThatStartsAndEndsOnIt) {
    Counts n;
    Button& b = MakeButton("ok", canvas.gameObject(), {0, 0}, n);
    const glm::vec2 centre = b.gameObject().GetComponent<RectTransform>()->screenCenter();
    EXPECT_EQ(centre, glm::vec2(960, 540));

    h.Tap(centre);
    EXPECT_EQ(n.clicks, 1);

    // Pressed on it, released beside it.
    h.Press(centre);
    // A frame after each pointer change lets press, move and release be seen one at a time.
    h.Frames(1);
    // The button is 200 wide, so its right edge is at 1060; this point, 1260, is well clear of it.
    h.MoveTo(centre + glm::vec2(300, 0));
    h.Frames(1);
    h.Release();
    h.Frames(1);
    EXPECT_EQ(n.clicks, 1);

    // Pressed beside it, released on it.
    h.Press(centre + glm::vec2(300, 0));
    h.Frames(1);
    h.MoveTo(centre);
    h.Frames(1);
    h.Release();
    h.Frames(1);
    EXPECT_EQ(n.clicks, 1);

    b.interactable = false;
    h.Tap(centre);
    EXPECT_EQ(n.clicks, 1);
    // Put back before the next step, so that the inactive object alone has to stop the following
    // tap.
    b.interactable = true;

    b.gameObject().SetActive(false);
    h.Tap(centre);
    EXPECT_EQ(n.clicks, 1);
    b.gameObject().SetActive(true);

    // A panel drawn over it takes the tap.
    ui.Panel("cover", canvas.gameObject(), {0, 0}, {400, 400});
    // The button is active and interactable again here, so only the cover, a later sibling and
    // larger on every side, can keep the count at 1.
    h.Tap(centre);
    EXPECT_EQ(n.clicks, 1);
}

TEST_F(EventSystemTest, HeldControlGetsPressThenReleaseAndHidingReleasesIt) {
    Counts n;
    Button& b = MakeButton("gas", canvas.gameObject(), {0, 0}, n);
    const glm::vec2 centre(960, 540);

    h.Press(centre);
    h.Frames(10);
    // Ten frames held still give one press: onPress marks the start of the hold and does not
    // repeat.
    EXPECT_EQ(n.presses, 1);
    EXPECT_EQ(n.releases, 0);
    EXPECT_TRUE(b.held());
    EXPECT_TRUE(b.IsPressed());
    auto* look = b.gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(look->tint, b.pressedColor);
    // Released off the button: no click, but the held control lets go.
    h.MoveTo(centre + glm::vec2(500, 0));
    h.Frames(1);
    h.Release();
    h.Frames(1);
    EXPECT_EQ(n.releases, 1);
    EXPECT_EQ(n.clicks, 0);

    h.Press(centre);
    h.Frames(2);
    b.gameObject().SetActive(false);
    // No frame runs between hiding and this check, so the release has to come from SetActive
    // itself.
    EXPECT_EQ(n.releases, 2);
    h.Release();
    h.Frames(1);
    // The finger lifts after the button has already let go, and that must not count as a second
    // release.
    EXPECT_EQ(n.releases, 2);

    b.gameObject().SetActive(true);
    b.interactable = false;
    // The finger was lifted above, so this is a fresh press on a disabled button: the tint
    // changes, but neither count moves.
    h.Hold(centre, 0.2f);
    EXPECT_EQ(look->tint, b.disabledColor);
    EXPECT_EQ(n.presses, 2);
    EXPECT_EQ(n.releases, 2);
}

TEST_F(EventSystemTest, PressSelectsTheButtonAndAPressOnAnythingElseClearsIt) {
    Counts n;
    Button& b = MakeButton("tray", canvas.gameObject(), {-400, 0}, n);
    // The Image makes the label a raycast target of its own, in front of the button at the same
    // centre, so a press there reaches the button only through its parent.
    ui.Rect("label", b.gameObject(), {0, 0}, {50, 50}).gameObject().AddComponent<engine::Image>();
    Button& off = MakeButton("off", canvas.gameObject(), {400, 0}, n);
    off.interactable = false;
    ui.Panel("backdrop", canvas.gameObject(), {0, 300}, {300, 100});

    h.Press(At(560, 540));  // on the label: bubbles to the button
    h.Frames(1);
    EXPECT_EQ(events.currentSelectedGameObject(), &b.gameObject());
    h.Release();
    h.Frames(1);
    EXPECT_EQ(events.currentSelectedGameObject(), &b.gameObject()) << "selection outlives the press";

    // The backdrop sits 300 above the centre, at canvas y 540 + 300 = 840, which At turns into
    // screen y 240.
    h.Tap(At(960, 840));  // a plain image
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);

    h.Tap(At(560, 540));
    h.Tap(At(100, 100));  // nothing at all
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);

    // Selected anew before each case; otherwise the null left by the previous one would satisfy
    // the check.
    h.Tap(At(560, 540));
    h.Tap(At(1360, 540));  // a button that is not interactable
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, CanvasGroupsAboveFollowNewGroupsMovesAndRemovals) {
    Counts n;
    auto& box = ui.Rect("box", canvas.gameObject(), {0, 0}, {600, 600}).gameObject();
    Button& b = MakeButton("ok", box, {0, 0}, n);
    auto* look = b.gameObject().GetComponent<engine::Image>();
    // The button has to be seen once with no group above it, or the later steps would not show
    // that a change is noticed.
    h.Frames(1);
    EXPECT_EQ(look->tint, b.normalColor);

    auto& group = box.AddComponent<engine::CanvasGroup>();  // added after the button was seen
    group.interactable = false;
    h.Frames(1);
    // The button's own interactable flag is never touched in this test; the answer changes through
    // the groups above it alone.
    EXPECT_FALSE(b.IsInteractable());
    EXPECT_EQ(look->tint, b.disabledColor);

    b.transform().SetParent(&canvas.transform(), false);  // moved out from under it
    h.Frames(1);
    EXPECT_TRUE(b.IsInteractable());
    // Back under the blocking group, so that its removal below has something to undo.
    b.transform().SetParent(&box.transform(), false);
    h.Frames(1);
    EXPECT_FALSE(b.IsInteractable());

    h.world().Destroy(group);
    h.Frames(1);
    EXPECT_TRUE(b.IsInteractable());
    EXPECT_EQ(look->tint, b.normalColor);
}

TEST_F(EventSystemTest, RaycastAllListsFrontMostFirst) {
    auto& a1 = ui.Panel("a1", canvas.gameObject(), {0, 0}, {300, 300});
    auto& a2 = ui.Panel("a2", canvas.gameObject(), {50, 0}, {300, 300});
    // Centred at x 1010 and 100 wide, it spans 960 to 1060: the ray at 960 falls exactly on its
    // left edge, which counts as inside.
    auto& a2child = ui.Panel("a2child", a2.gameObject(), {0, 0}, {100, 100});
    auto& under = ui.Panel("under", a2child.gameObject(), {0, 0}, {10, 10});
    under.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
    ui.Panel("hidden", canvas.gameObject(), {0, 0}, {300, 300}).gameObject().SetActive(false);
    auto& passThrough = ui.Panel("pass", canvas.gameObject(), {0, 0}, {300, 300});
    passThrough.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;

    engine::Canvas& top = ui.MakeCanvas("top", 5);
    auto& b1 = ui.Panel("b1", top.gameObject(), {0, 0}, {300, 300});
    engine::Canvas& later = ui.MakeCanvas("later", 5);  // same order, created later: in front
    auto& c1 = ui.Panel("c1", later.gameObject(), {0, 0}, {300, 300});
    // Created last but listed last too: the sort order decides first, and creation order only
    // settles a tie.
    engine::Canvas& back = ui.MakeCanvas("back", -1);
    auto& d1 = ui.Panel("d1", back.gameObject(), {0, 0}, {300, 300});

    std::vector<GameObject*> got;
    for (const auto& hit : events.RaycastAll({960, 540})) got.push_back(hit.gameObject);
    // Within a canvas a child comes before its parent and a later sibling before an earlier one.
    std::vector<GameObject*> want{&c1.gameObject(), &b1.gameObject(), &a2child.gameObject(),
                                  &a2.gameObject(), &a1.gameObject(), &d1.gameObject()};
    EXPECT_EQ(got, want);

    // Only a1 reaches this far left; a disabled canvas is not there at all.
    later.SetEnabled(false);
    got.clear();
    for (const auto& hit : events.RaycastAll(At(960 - 140, 540))) got.push_back(hit.gameObject);
    // The point is x 820. The 300 wide panels centred on 960 start at 810, while a2 starts at 860
    // and its child at 960.
    EXPECT_EQ(got, (std::vector<GameObject*>{&b1.gameObject(), &a1.gameObject(), &d1.gameObject()}));
}

TEST_F(EventSystemTest, PointerOverReportsTheFingerAndEnterExitFollowIt) {
    std::vector<std::string> journal;
    auto& left = ui.Panel("left", canvas.gameObject(), {-200, 0}, {200, 200});
    auto& right = ui.Panel("right", canvas.gameObject(), {200, 0}, {200, 200});
    auto& inner = ui.Panel("inner", right.gameObject(), {0, 0}, {50, 50});
    for (auto* rt : {&left, &right, &inner}) rt->gameObject().AddComponent<PointerRecorder>(&journal);

    EXPECT_FALSE(events.IsPointerOverGameObject());
    h.Press(At(760, 540));
    h.Frames(1);
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_TRUE(events.IsPointerOverGameObject(0));
    // Finger 3 was never pressed, so asking about it gives false even while finger 0 is over a
    // panel.
    EXPECT_FALSE(events.IsPointerOverGameObject(3));
    h.MoveTo(At(1160, 540));  // onto inner, a child of right
    h.Frames(1);
    // Right spans 1060 to 1260 and inner 1135 to 1185, so 1230 leaves the child but not the
    // parent: inner exits and right gets no second enter.
    h.MoveTo(At(1230, 540));  // still on right, off inner
    h.Frames(1);
    h.MoveTo(At(960, 540));  // the gap between
    h.Frames(1);
    EXPECT_FALSE(events.IsPointerOverGameObject());
    h.MoveTo(At(760, 540));
    h.Frames(1);
    h.Release();
    h.Frames(1);
    // Entering inner also enters its parent, child first. The last left.exit comes from lifting
    // the finger, not from a move.
    EXPECT_EQ(journal, (std::vector<std::string>{"left.enter", "left.exit", "inner.enter", "right.enter", "inner.exit",
                                                 "right.exit", "left.enter", "left.exit"}));

    // A second finger is its own pointer.
    h.Press(At(100, 100), 0);
    h.Press(At(1160, 540), 1);
    h.Frames(1);
    // Finger 0 rests on an empty corner while finger 1 is on inner, so each id has to be answered
    // from its own pointer.
    EXPECT_FALSE(events.IsPointerOverGameObject(0));
    EXPECT_TRUE(events.IsPointerOverGameObject(1));
}

}  // namespace
