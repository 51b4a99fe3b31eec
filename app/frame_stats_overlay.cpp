/*
 * Shows a line of frame figures computed from totals that several frames add to. Build creates the
 * objects and gives the overlay its references to the box and the label. Update then adds each
 * frame's time, and once enough has gathered it writes the averages and clears the totals. The
 * frame loop reports the game's own share through RecordWork after stepping, so that time is read
 * by a later Update. While the box is hidden, both return early and nothing adds up.
 */
#include "app/frame_stats_overlay.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr glm::vec2 kBoxSize{760.0f, 64.0f};
constexpr float kBoxTop = -12.0f;
constexpr float kReadoutFontSize = 34.0f;
constexpr engine::Color kBoxColor{0.0f, 0.0f, 0.0f, 0.6f};

// Resident memory from /proc; 0 where the system does not tell.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    // The first two fields are total and resident size in pages: 25600 resident pages of 4096
    // bytes make 100 MB.
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

engine::RectTransform& TopBox(engine::GameObject& go) {
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 1.0f};
    rt.pivot = {0.5f, 1.0f};
    rt.anchoredPosition = {0.0f, kBoxTop};
    rt.sizeDelta = kBoxSize;
    return rt;
}

}  // namespace

FrameStatsOverlay& FrameStatsOverlay::Build(engine::World& world) {
    auto& root = world.CreateObject("FrameStats");
    world.DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    auto& overlay = root.AddComponent<FrameStatsOverlay>();

    auto& box = world.CreateObject("Box", &root);
    TopBox(box);
    auto& back = box.AddComponent<engine::Image>();
    back.color = kBoxColor;
    back.raycastTarget = false;
    auto& label = world.CreateObject("Figures", &box);
    auto& rt = label.AddComponent<engine::RectTransform>();
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.sizeDelta = {0.0f, 0.0f};
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = kReadoutFontSize;
    text.wrap = false;
    text.shrinkToFit = true;
    text.raycastTarget = false;
    text.text = "-- fps";

    overlay.box_ = box;
    overlay.label_ = text;
    // Only the box is switched off. The overlay sits on the root, which stays active, so it can
    // show the box again.
    box.SetActive(false);
    return overlay;
}

void FrameStatsOverlay::Toggle() { SetShown(!shown()); }

void FrameStatsOverlay::SetShown(bool shown) {
    if (!box_) return;
    box_->SetActive(shown);
    // Totals left from an earlier showing would distort the first average, so each change starts a
    // new count.
    frames_ = 0;
    elapsed_ = worst_ = work_ = 0.0;
}

bool FrameStatsOverlay::shown() const { return box_ && box_->activeSelf(); }

void FrameStatsOverlay::RecordWork(double seconds) {
    if (!shown()) return;
    work_ += seconds;
    // Stays set from here on, so the "game" figure remains in the line once a loop has reported
    // any work.
    workSeen_ = true;
}

const std::string& FrameStatsOverlay::text() const {
    // Gives the returned reference something lasting to point at when there is no label.
    static const std::string none;
    return label_ ? label_->text : none;
}

void FrameStatsOverlay::Update() {
    if (!shown() || !label_) return;
    const double dt = world().time().unscaledDeltaTime;
    ++frames_;
    elapsed_ += dt;
    worst_ = std::max(worst_, dt);
    if (elapsed_ < kRefreshSeconds) return;
    char line[160];
    // Here elapsed_ is at least kRefreshSeconds and frames_ at least 1, so neither division can be
    // by zero. 30 frames in 0.5 s read as 60 fps and 16.7 ms.
    const double fps = frames_ / elapsed_;
    const double mean = 1000.0 * elapsed_ / frames_;
    const double mb = ResidentMegabytes();
    if (workSeen_)
        std::snprintf(line, sizeof line, "%.0f fps  %.1f ms (max %.1f, game %.1f)  %.0f MB", fps, mean, 1000.0 * worst_,
                      1000.0 * work_ / frames_, mb);
    else
        std::snprintf(line, sizeof line, "%.0f fps  %.1f ms (max %.1f)  %.0f MB", fps, mean, 1000.0 * worst_, mb);
    label_->text = line;
    frames_ = 0;
    elapsed_ = worst_ = work_ = 0.0;
}

}  // namespace app
