/*
 * Checks that integer settings last from one World to the next, and that a damaged or unreachable
 * file costs a log line and the defaults, no more. Each test works in its own temporary directory,
 * and MakeWorld points a new World at a data directory. A second World on the same directory plays
 * the part of a restart. Log lines are counted along with the values, because reporting a problem
 * once is part of the behaviour.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "tests/support/unreadable_places.h"

namespace {

namespace fs = std::filesystem;
using engine::World;

struct SettingsTest : ::testing::Test {
    fs::path root;
    // Not created by the constructor, so a test can see whether the settings code makes it.
    fs::path data;

    SettingsTest() {
        std::string pattern = (fs::temp_directory_path() / "rc-settings-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        data = root / "data";
    }
    ~SettingsTest() override { fs::remove_all(root); }

    std::unique_ptr<World> MakeWorld(const fs::path& dir) {
        auto w = std::make_unique<World>();
        w->log().SetEcho(false);
        w->device().dataDirectory().SetOverride(dir);
        return w;
    }
    std::unique_ptr<World> MakeWorld() { return MakeWorld(data); }
    // Creates the directory itself and replaces earlier contents, so each round of a loop starts
    // from exactly this text.
    void WriteFile(const std::string& text) {
        fs::create_directories(data);
        std::ofstream(data / "settings.json") << text;
    }
    std::vector<std::string> Listing(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(SettingsTest, ValuesSurviveIntoTheNextWorldAndTheDirectoryIsMadeOnFirstWrite) {
    {
        auto w = MakeWorld();
        EXPECT_EQ(w->settings().GetInt("rateus", 0), 0);
        EXPECT_FALSE(fs::exists(data));  // reading creates nothing
        w->settings().SetInt("rateus", 1);
        w->settings().SetInt("privacy", -7);
        w->settings().SetInt("gone", 3);
        w->settings().DeleteKey("gone");
        // A settings file that does not exist yet is a normal first start and logs nothing.
        EXPECT_TRUE(w->log().lines().empty());
    }
    auto w = MakeWorld();
    EXPECT_EQ(w->settings().GetInt("rateus", 0), 1);
    EXPECT_EQ(w->settings().GetInt("privacy", 0), -7);
    EXPECT_FALSE(w->settings().HasKey("gone"));
    EXPECT_EQ(w->settings().GetInt("gone", 42), 42);
    EXPECT_EQ(Listing(data), std::vector<std::string>{"settings.json"});  // no temporary file left
}

struct CorruptCase {
    const char* what;
    const char* text;
    int keptA;  // value read for "a" (default 5)
    const char* logFragment;
};

TEST_F(SettingsTest, CorruptFileGivesDefaultsWithOneLogLineAndTheNextWriteRepairsIt) {
    const CorruptCase cases[] = {
        {"truncated", "{\"a\": 1, ", 5, "not valid JSON"},
        {"empty", "", 5, "not valid JSON"},
        {"binary", "\x01\xff\xfe garbage", 5, "not valid JSON"},
        {"array", "[1, 2]", 5, "not a JSON object"},
        {"wrong types", "{\"a\": 1, \"b\": \"x\", \"c\": 1.5, \"d\": 99999999999}", 1, "not integers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.text);
        {
            auto w = MakeWorld();
            // Only the "wrong types" case keeps a: its file parses, so the good entry stays while
            // a string, 1.5 and 99999999999, which is beyond a 32-bit int, are dropped. The other
            // texts are lost whole and give the default 5.
            EXPECT_EQ(w->settings().GetInt("a", 5), c.keptA);
            EXPECT_EQ(w->settings().GetInt("b", 6), 6);
            EXPECT_FALSE(w->settings().HasKey("d"));
            // One line in all, though three lookups were made and one file holds three bad values.
            ASSERT_EQ(w->log().lines().size(), 1u);
            EXPECT_NE(w->log().lines()[0].find(c.logFragment), std::string::npos) << w->log().lines()[0];
            w->settings().SetInt("b", 2);
        }
        auto w = MakeWorld();
        EXPECT_EQ(w->settings().GetInt("b", 0), 2);
        EXPECT_EQ(w->settings().GetInt("a", 5), c.keptA);
        // A silent second World shows that the write replaced the damaged text with a valid file.
        EXPECT_TRUE(w->log().lines().empty());
    }
}

TEST_F(SettingsTest, UnwritableDataDirectoryLogsAndKeepsValuesInMemory) {
    // A plain file as the parent makes creating the directory fail for every user, which
    // permission bits would not do for root.
    std::ofstream(root / "plain-file") << "x";
    auto w = MakeWorld(root / "plain-file" / "rescue-crew");
    EXPECT_EQ(w->settings().GetInt("rateus", 3), 3);
    // Saving is tried inside SetInt: the failure is logged before any call to Save, and the new
    // value still stays readable.
    w->settings().SetInt("rateus", 1);
    EXPECT_EQ(w->settings().GetInt("rateus", 0), 1);
    ASSERT_EQ(w->log().Count("settings: cannot save"), 1);
    EXPECT_TRUE(w->log().Contains((root / "plain-file" / "rescue-crew").string()));
    EXPECT_FALSE(w->settings().Save());
}

TEST_F(SettingsTest, SettingsPathTakenByADirectoryIsReportedAndLeavesNoTemporaryFile) {
    // A directory under the file's own name blocks both steps, reading it and putting a new file
    // in its place.
    fs::create_directories(data / "settings.json");
    auto w = MakeWorld();
    EXPECT_EQ(w->settings().GetInt("a", 5), 5);
    EXPECT_EQ(w->log().Count("settings: cannot read"), 1);
    w->settings().SetInt("a", 1);
    EXPECT_EQ(w->log().Count("settings: cannot save"), 1);
    EXPECT_EQ(Listing(data), std::vector<std::string>{"settings.json"});
}

// What is not a readable settings file, or cannot even be looked up, is said once and
// gives defaults, without waiting on it.
TEST_F(SettingsTest, UnreadablePlacesGiveDefaultsWithOneLogLine) {
    for (const auto& place : harness::UnreadablePlaces()) {
        SCOPED_TRACE(place.what);
        const fs::path caseRoot = root / "case";
        fs::create_directories(caseRoot);
        const fs::path dir = place.make(caseRoot, "settings.json");
        // An empty path means there is nothing to test for this place, so it is passed over.
        if (dir.empty()) continue;
        auto w = MakeWorld(dir);
        EXPECT_EQ(w->settings().GetInt("rateus", 4), 4);
        EXPECT_EQ(w->log().Count("settings: cannot read"), 1);
        // The World goes first, then the places are reopened, then the tree is removed; a
        // directory still closed to access could not be emptied.
        w.reset();
        harness::ReopenUnreadablePlaces(caseRoot);
        fs::remove_all(caseRoot);
    }
}

TEST_F(SettingsTest, AKilledSaveLeavesNothingBehindForGood) {
    WriteFile("{\"rateus\": 1}");
    // Stands for a save cut off halfway: its JSON is incomplete and its suffix has six characters,
    // while the file that must be kept has seven.
    std::ofstream(data / "settings.json.tmp-Ab12Cd") << "{\"rateus\": 1";
    std::ofstream(data / "settings.json.tmp-notours") << "kept";  // not a name we make
    auto w = MakeWorld();
    EXPECT_EQ(w->settings().GetInt("rateus", 0), 1);
    auto names = Listing(data);
    // The order of directory_iterator is unspecified, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.json", "settings.json.tmp-notours"}));
}

}  // namespace
