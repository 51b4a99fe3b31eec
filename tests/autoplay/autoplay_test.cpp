/*
 * Runs the autoplay bot through whole vehicle roads inside this process and checks how each run
 * ends and what it reports. A test fills in AutoplayOptions, builds an AutoplayRunner on the
 * fixture's two streams, if needed replaces or adds scenes and players, and then calls Run; the
 * exit status, results() and the printed text are judged afterwards. Changes to the runner's
 * registries have to come before Run. The game keeps static state, so it is reset around each test
 * of the fixture, and between two runs within one test. The last test only parses arguments and
 * plays nothing.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplay_runner.h"
#include "autoplay/expected_ends.h"
#include "autoplay/bot.h"
#include "autoplay/player_registry.h"
#include "core/event_manager.h"
#include "core/persistable_so.h"
#include "core/vehicle_catalogue.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "scenes/pieces/level_complete_piece.h"
#include "scenes/services_piece.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "stages/assembly/truck_items_controller.h"
#include "tests/support/game_statics.h"

namespace {

using autoplay::AutoplayOptions;
using autoplay::AutoplayRunner;
using autoplay::VehicleResult;

struct Autoplay : ::testing::Test {
    std::ostringstream out, err;
    // Reset on both sides: before, so that nothing left by other tests in the process counts as
    // progress, and after, so that this test leaves nothing behind.
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }
    static AutoplayOptions Vehicle(int id) {
        AutoplayOptions o;
        o.vehicles = {id};
        return o;
    }
    // Joins both streams, so a check does not depend on which of them a message went to, and a
    // failure shows everything.
    std::string Says() const { return out.str() + err.str(); }
};

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

TEST_F(Autoplay, AStageThatCanNeverBeFinishedEndsTheRunWithItsSceneStepLogAndPicture) {
    AutoplayRunner runner(Vehicle(0), out, err);
    // The front wheel's place is moved far off the screen: no finger can ever bring the
    // wheel there, so the bot keeps trying and the watchdog has to end it.
    engine::World& w = runner.world();
    // Takes a copy of the real builder before the same name is registered again. The replacement
    // calls that copy first and then changes what it built; looking the name up inside it would
    // find the replacement itself and never end.
    const auto real = *w.scenes().Find("Truck1Assembling");
    w.scenes().Register("Truck1Assembling", [real](engine::World& world) {
        real(world);
        auto* items = world.FindComponent<TruckItemsController>();
        // A fatal assertion returns from this lambda only, which is allowed because it returns
        // nothing. The run goes on, and the checks after it then fail as well.
        ASSERT_NE(items, nullptr);
        items->FrontWheel->transform().SetPosition({400.0f, 0.0f, 0.0f});
    });

    // A vehicle that does not finish makes the exit status 1, yet it still leaves one result that
    // tells where and why.
    EXPECT_EQ(runner.Run(), 1);
    ASSERT_EQ(runner.results().size(), 1u);
    const VehicleResult& r = runner.results().front();
    EXPECT_EQ(r.end, VehicleResult::End::Stuck);
    EXPECT_EQ(r.scene, "Truck1Assembling");
    // Gave up after the watchdog's minute, not after the whole stage's worth of tries.
    EXPECT_LT(r.gameSeconds, 5.0 + 60.0 + 30.0);
    const std::string says = Says();
    EXPECT_TRUE(Has(says, "vehicle 0: did not finish (no progress for 60 s of game time)")) << says;
    EXPECT_TRUE(Has(says, "in \"Truck1Assembling\" while ")) << says;
    EXPECT_TRUE(Has(says, "FrontWheel")) << says;
    EXPECT_TRUE(Has(says, "last log lines:\n  ")) << says;
    // Has to match the runner's own naming: process id, vehicle and scene. The picture stays in
    // the temporary folder after the run, so the test removes it.
    const std::filesystem::path moment =
        std::filesystem::temp_directory_path() /
        ("rescue-crew-" + std::to_string(::getpid()) + "-autoplay-vehicle0-Truck1Assembling.png");
    EXPECT_TRUE(Has(says, "screenshot of the moment: " + moment.string())) << says;
    ASSERT_TRUE(std::filesystem::exists(moment));
    // An empty or broken-off file would exist too; a size above 1000 bytes rules out the plainest
    // of those.
    EXPECT_GT(std::filesystem::file_size(moment), 1000u);
    std::filesystem::remove(moment);
}

// Vehicle 7 (the ship) runs on until the first scene of its road the game does not have yet
// (the table's row); it is an honest stop, and a pass only where the table expects it.
TEST_F(Autoplay, AMissingStageIsAnHonestStopUnlessTheTableExpectsIt) {
    const std::string stop(autoplay::ExpectedEnds::StopsAt(7));
    // Once the table has no stop for this vehicle there is nothing to test, so the test is skipped
    // instead of failing when the road is completed.
    if (stop.empty()) GTEST_SKIP() << "vehicle 7 plays through; nothing is missing on its road";
    {
        // The block destroys the first runner and its world before the static state is reset and
        // the second runner is built.
        AutoplayRunner runner(Vehicle(7), out, err);
        EXPECT_EQ(runner.Run(), 1);
        ASSERT_EQ(runner.results().size(), 1u);
        EXPECT_EQ(runner.results().front().end, VehicleResult::End::MissingScene);
        const std::string says = Says();
        EXPECT_TRUE(Has(says, "scene ShipAssembling at ")) << says;
        EXPECT_TRUE(Has(says, "stage ShipAssembling completed at ")) << says;
        EXPECT_TRUE(Has(says, "vehicle 7: stopped at \"" + stop + "\"")) << says;
        EXPECT_TRUE(Has(says, "the game asked for the scene \"" + stop + "\", which it does not have")) << says;
        EXPECT_TRUE(Has(says, "screenshot of the moment: ")) << says;
        // The picture carries the name of the scene the game was still in, not of the missing one,
        // hence currentScene() and not stop.
        std::filesystem::remove(std::filesystem::temp_directory_path() /
                                ("rescue-crew-" + std::to_string(::getpid()) + "-autoplay-vehicle7-" +
                                 runner.world().currentScene() + ".png"));
    }
    harness::ResetGameStatics();
    // Both runs write to the same streams. Without clearing them, the checks below could be met by
    // the first run's text, and the error stream would not be empty.
    out.str("");
    err.str("");
    AutoplayOptions o = Vehicle(7);
    // The only difference from the first run. The same stop now gives status 0, ends its line with
    // "as expected" and leaves the error stream empty.
    o.expected = true;
    AutoplayRunner runner(o, out, err);
    EXPECT_EQ(runner.Run(), 0) << Says();
    EXPECT_TRUE(Has(out.str(), "vehicle 7: stopped at \"" + stop + "\", which the game does not have yet, after "))
        << Says();
    EXPECT_TRUE(Has(out.str(), ", as expected\n")) << Says();
    EXPECT_EQ(err.str(), "");
}

// What CI checks under the sanitizers, here too, so that a landing that stops a vehicle
// short (or takes it further without updating autoplay/expected_ends.cpp) is caught early.
TEST_F(Autoplay, EveryVehicleGetsExactlyAsFarAsTheTableSays) {
    AutoplayOptions o;
    for (int id : VehicleCatalogue::ProgressionOrder()) o.vehicles.push_back(id);
    o.all = true;
    o.expected = true;
    AutoplayRunner runner(o, out, err);
    EXPECT_EQ(runner.Run(), 0) << Says();
    // Status 0 alone would not show that each vehicle had its turn, so the results and footprints
    // are counted too: ten of each.
    EXPECT_EQ(runner.results().size(), 10u);
    EXPECT_EQ(runner.footprints().size(), 10u);
}

// A stand-in for the last stage of a run: the mission is already done, and a second in
// the level-complete panel opens.
class FinishedMission : public engine::Component {
public:
    // The panel is looked up through get() when the second is over, and a null answer is passed
    // over.
    engine::Ref<engine::GameObject> panel;
    void Start() override {
        Invoke("Finish", 1.0f, [this] {
            // The flag is stored before the panel is shown, so whatever wakes up with the panel
            // already finds the mission done. Instance is used without a check and must be set by
            // then.
            PersistableSO::Instance->LevelStatus->Status[0] = true;
            if (auto* p = panel.get()) p->SetActive(true);
        });
    }
};

void BuildFinishedMission(engine::World& w) {
    scenes::BuildPersistentServices(w);
    w.CreateObject("Main Camera").AddComponent<engine::Camera>();
    w.CreateObject("EventManager").AddComponent<EventManager>();
    auto& panel = scenes::BuildLevelCompletePanel(w);
    // The panel is assigned after the component has been added. That is early enough, because the
    // callback reads the field only when it fires.
    w.CreateObject("Mission").AddComponent<FinishedMission>().panel = panel.gameObject();
}

class FinishedMissionPlayer : public autoplay::StagePlayer {
public:
    // Makes no moves of its own and leaves the whole stage to FinishRun, the part this test is
    // about.
    autoplay::BotTask Play(autoplay::Bot& bot) override { co_await FinishRun(bot, 5.0); }
};

TEST_F(Autoplay, ARunCountsAsCompletedOnceBackInTheMenuWithTheRunAndMissionStored) {
    AutoplayOptions o = Vehicle(0);
    // One name ties three things together: the scene the run starts with, the builder registered
    // for it and the player that handles it. Both registrations need the runner, so they follow
    // its construction and come before Run.
    o.firstScene = "FinishedMission";
    AutoplayRunner runner(o, out, err);
    runner.world().scenes().Register("FinishedMission", BuildFinishedMission);
    runner.players().Add<FinishedMissionPlayer>("FinishedMission");
    EXPECT_EQ(runner.Run(), 0) << Says();
    ASSERT_EQ(runner.results().size(), 1u);
    EXPECT_EQ(runner.results().front().end, VehicleResult::End::Completed);
    EXPECT_TRUE(Has(out.str(), "stage FinishedMission completed at ")) << Says();
    // The level-complete panel is not the end of a run. The log must also show the menu being
    // reached before the vehicle counts as completed.
    EXPECT_TRUE(Has(out.str(), "scene MainMenu at ")) << Says();
    EXPECT_TRUE(Has(out.str(), "vehicle 0: completed in ")) << Says();
}

// A whole run heard through the real mixer: the recording is a WAV file as long as the run,
// no sample reaches full scale and no loop's join steps further than the loop itself does.
TEST_F(Autoplay, AWholeRunThroughTheRealMixerNeverClipsOrClicksAtALoopJoin) {
    const std::filesystem::path wav =
        std::filesystem::temp_directory_path() / ("rescue-crew-mix-" + std::to_string(::getpid()) + ".wav");
    AutoplayOptions o = Vehicle(0);
    o.recordAudio = wav.string();
    {
        AutoplayRunner runner(o, out, err);
        const int status = runner.Run();
        // Where the mix cannot be recorded at all there is nothing to measure, so this one failure
        // skips the test. Any other status that is not 0 fails it.
        if (status == 2 && Has(err.str(), "cannot record the mix")) GTEST_SKIP() << err.str();
        ASSERT_EQ(status, 0) << Says();
    }
    // The runner is gone by now, so nothing of it still writes to the text or the recording while
    // they are examined.
    const std::string said = out.str();
    EXPECT_TRUE(Has(said, " 0 samples at full scale")) << said;
    const std::size_t join = said.find("mix: loudest loop join: ");
    ASSERT_NE(join, std::string::npos) << said;
    // The ratio is the number after the first bracket that follows the heading. stod stops at the
    // first character that is no part of a number, so "(0.8 and more" would give 0.8. Up to 1.0,
    // the join steps no further than the loop does elsewhere.
    const std::size_t ratioAt = said.find('(', join);
    EXPECT_LE(std::stod(said.substr(ratioAt + 1)), 1.0) << said.substr(join, said.find('\n', join) - join);
    for (const char* group : {"music", "effects", "voices", "background loops"})
        EXPECT_TRUE(Has(said, std::string("mix: group ") + group + ": ")) << group;

    std::ifstream in(wav, std::ios::binary);
    char riff[4] = {};
    in.read(riff, 4);
    EXPECT_EQ(std::string(riff, 4), "RIFF");
    const auto bytes = std::filesystem::file_size(wav);
    // 48000 frames a second at 4 bytes each, for 60 seconds, make 11,520,000 bytes; with the 44
    // bytes of header the file must be larger than 11,520,044.
    EXPECT_GT(bytes, 44u + 48000u * 4u * 60u) << "a minute of stereo at least";
    std::filesystem::remove(wav);
}

TEST(AutoplayOptions, BadArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each case is wrong in one way, and the message must point to it. Vehicle 10 is one past the
    // last id. Seed -3 needs a check of its own, as C's unsigned parsing functions accept a minus
    // sign and wrap around. "0.1s" starts with a good number but has text after it, and nan
    // compares false with any limit.
    const Case cases[] = {
        {{}, "needs --vehicle"},
        {{"--vehicle"}, "needs a vehicle id"},
        {{"--vehicle", "10"}, "not \"10\""},
        {{"--vehicle", "x"}, "not \"x\""},
        {{"--vehicle", "1", "--size", "800"}, "--size needs WIDTHxHEIGHT"},
        {{"--vehicle", "1", "--seed", "-3"}, "--seed needs a whole number"},
        {{"--vehicle", "1", "--fly"}, "unknown autoplay option \"--fly\""},
        {{"--vehicle", "1", "--record-audio"}, "--record-audio needs a file"},
        {{"--vehicle", "1", "--frame-step"}, "--frame-step needs game seconds"},
        {{"--vehicle", "1", "--frame-step", "0"}, "--frame-step needs game seconds"},
        {{"--vehicle", "1", "--frame-step", "-0.1"}, "--frame-step needs game seconds"},
        {{"--vehicle", "1", "--frame-step", "0.5"}, "--frame-step needs game seconds"},
        {{"--vehicle", "1", "--frame-step", "0.1s"}, "--frame-step needs game seconds"},
        {{"--vehicle", "1", "--frame-step", "nan"}, "--frame-step needs game seconds"},
    };
    for (const Case& c : cases) {
        const auto parsed = autoplay::ParseAutoplayArgs(c.args);
        EXPECT_TRUE(Has(parsed.error, c.says)) << parsed.error;
    }
    const auto all = autoplay::ParseAutoplayArgs({"--vehicle", "all", "--size", "1024x768", "--mistakes"});
    ASSERT_EQ(all.error, "");
    // "all" gives the ten vehicles in the order they are played, not by rising id.
    EXPECT_EQ(all.options.vehicles, (std::vector<int>{0, 8, 9, 3, 6, 7, 2, 4, 5, 1}));
    EXPECT_EQ(all.options.size, glm::ivec2(1024, 768));
    EXPECT_TRUE(all.options.mistakes);
    // Without --frame-step each frame steps the game by a sixtieth of a second. The value 0.16
    // below is accepted, while 0.5 in the table above is refused, so the upper limit lies between
    // them.
    EXPECT_DOUBLE_EQ(all.options.frameStep, 1.0 / 60.0);
    const auto slow = autoplay::ParseAutoplayArgs({"--vehicle", "0", "--frame-step", "0.16"});
    ASSERT_EQ(slow.error, "");
    EXPECT_DOUBLE_EQ(slow.options.frameStep, 0.16);
}

}  // namespace
