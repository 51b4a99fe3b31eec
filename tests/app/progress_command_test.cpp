/*
 * Drives RunProgressCommand with argument lists, as a parent would type them, and checks its exit
 * status, its two output streams and the bytes of the progress file. Each test has a fresh folder
 * of its own; Run clears both streams before each command, so Shown and the error checks see the
 * latest command only. The statuses expected are 0 for success, 1 when the file cannot be used and
 * 2 for arguments that make no sense. After a failure the file itself is compared too, since a
 * refused command must not change it.
 */
#include "app/progress_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/nrbf.h"
#include "tests/support/unreadable_places.h"

namespace {

namespace fs = std::filesystem;

class ProgressCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rc-command-XXXXXX").string();
        // mkdtemp writes the chosen name over the Xs in place, so the string must be writable and
        // holds the real folder afterwards. A failed assertion in SetUp keeps the test body from
        // running.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunProgressCommand(args, dir, out, err);
    }
    fs::path File() const { return dir / "RescueCrew_0.pso"; }
    // Reads the raw bytes without decoding them. A file that is not there gives an empty string.
    std::string FileBytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    nlohmann::json Shown() { return nlohmann::json::parse(out.str()); }

    fs::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ProgressCommandTest, SetShowAndReset) {
    ASSERT_EQ(Run({"show"}), 0);
    // With no file yet, show prints ten false values, and the next check makes sure that looking
    // did not create the file.
    EXPECT_EQ(Shown()["Status"], nlohmann::json(std::vector<bool>(10, false)));
    EXPECT_FALSE(fs::exists(File()));

    ASSERT_EQ(Run({"set", "Status[3]=true"}), 0) << err.str();
    ASSERT_EQ(Run({"set", "FuelingStatus=true"}), 0) << err.str();
    ASSERT_EQ(Run({"set", "LevelsStatus[9]=true"}), 0) << err.str();
    // Turns off what the first set turned on. With Status[4] set next, index 4 is the only true
    // one left, which shows that a set changes its own entry and keeps the others.
    ASSERT_EQ(Run({"set", "Status[3]=false"}), 0) << err.str();
    ASSERT_EQ(Run({"set", "Status[4]=true"}), 0) << err.str();

    ASSERT_EQ(Run({"show"}), 0);
    const auto shown = Shown();
    EXPECT_EQ(shown["Status"], nlohmann::json({false, false, false, false, true, false, false, false, false, false}));
    EXPECT_EQ(shown["LevelsStatus"][9], true);
    EXPECT_EQ(shown["FuelingStatus"], true);
    EXPECT_EQ(shown["WashingStatus"], false);
    // What show prints is what the file holds.
    EXPECT_EQ(nlohmann::json::parse(nrbf::DecodeString(FileBytes())), shown);

    ASSERT_EQ(Run({"reset"}), 0);
    // reset has to name the file it removed, so its full path is looked for in the output.
    EXPECT_NE(out.str().find(File().string()), std::string::npos);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(ProgressCommandTest, BadInputLeavesTheFileUntouched) {
    // Gives the file a value that is not the default, so a command that rewrote it with defaults
    // would be noticed in the bytes.
    ASSERT_EQ(Run({"set", "WashingStatus=true"}), 0);
    const std::string before = FileBytes();
    // Status has indexes 0 to 9, so 10 is the first one too high. The list also covers an array
    // without an index, a single value with one, an unknown name, a value other than true or
    // false, a missing bracket and a missing or unknown command.
    const std::vector<std::vector<std::string>> bad = {
        {"set", "Status[10]=true"},
        {"set", "Status[-1]=true"},
        {"set", "Status[x]=true"},
        {"set", "Status[]=true"},
        {"set", "Status=true"},
        {"set", "WashingStatus[0]=true"},
        {"set", "Washing=true"},
        {"set", "WashingStatus=yes"},
        {"set", "WashingStatus"},
        {"set", "Status[3=true"},
        {"set"},
        {"frobnicate"},
        {},
    };
    for (const auto& args : bad) {
        // back() may not be called on an empty list, so the case without arguments gets a label of
        // its own.
        SCOPED_TRACE(args.empty() ? "(nothing)" : args.back());
        EXPECT_EQ(Run(args), 2);
        EXPECT_FALSE(err.str().empty());
        EXPECT_EQ(FileBytes(), before);
    }
}

// Nothing there may hang or crash the command: show says why and fails, reset clears away
// what is at the file's place, set leaves it.
TEST_F(ProgressCommandTest, UnreadablePlacesAreReportedNeverHangOrCrash) {
    for (const auto& place : harness::UnreadablePlaces()) {
        SCOPED_TRACE(place.what);
        const fs::path root = dir / "case";
        fs::create_directories(root);
        // make returns the data folder to use, which need not be root itself. An empty path means
        // that this case is passed over.
        const fs::path data = place.make(root, "RescueCrew_0.pso");
        if (data.empty()) continue;
        // These commands run in another folder than dir, so they bypass Run. The streams are not
        // cleared between commands; a failure message therefore shows all the errors of this place
        // so far.
        std::ostringstream o, e;
        EXPECT_EQ(RunProgressCommand({"show"}, data, o, e), 1);
        EXPECT_NE(e.str().find("Progress not loaded"), std::string::npos) << e.str();
        EXPECT_EQ(RunProgressCommand({"set", "Status[1]=true"}, data, o, e), 1);
        const int reset = RunProgressCommand({"reset"}, data, o, e);
        if (place.resetRemovesIt) {
            EXPECT_EQ(reset, 0) << e.str();
            std::error_code ec;
            // symlink_status looks at the link itself. Following it would report a link to nowhere
            // as absent, although it still occupies the file's place.
            EXPECT_FALSE(fs::exists(fs::symlink_status(data / "RescueCrew_0.pso", ec)));
            // Now the parent can start afresh.
            EXPECT_EQ(RunProgressCommand({"set", "Status[1]=true"}, data, o, e), 0) << e.str();
        } else {
            EXPECT_EQ(reset, 1);
        }
        // remove_all throws on an error when it is given no error code, so the places are reopened
        // before it has to go through them. The next place then starts with an empty folder.
        harness::ReopenUnreadablePlaces(root);
        fs::remove_all(root);
    }
}

TEST_F(ProgressCommandTest, ACorruptFileIsReportedAndKept) {
    { std::ofstream(File(), std::ios::binary) << "not a stream"; }
    // The file was closed at the end of the block above, so its bytes are on disk when the command
    // reads them.
    EXPECT_EQ(Run({"set", "Status[0]=true"}), 1);
    EXPECT_NE(err.str().find("Progress not loaded"), std::string::npos);
    // set must refuse rather than start from defaults, since writing those would destroy whatever
    // might still be recovered from the file.
    EXPECT_EQ(FileBytes(), "not a stream");
    EXPECT_EQ(Run({"show"}), 1);
}

}  // namespace
