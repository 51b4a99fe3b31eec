/*
 * Checks that the installed game stands on its own and finds its data folder. Two tests work from
 * outside: they build shell command lines from quoted paths, run the real program through popen
 * and judge its exit status and its combined output. They share a scratch folder which the fixture
 * makes before each of them and removes after. The last test calls engine::GameData::Find in this
 * process on folders it creates step by step, so it needs no shell and no built program.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/game_data.h"
#include "tests/support/env_guard.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string output;
};

// Runs a shell command, its error output folded into its output.
Outcome Shell(const std::string& command) {
    // The status stays -1 when the shell cannot be started. No exit code equals it, since those
    // run from 0 to 255, so neither a check for 0 nor one for 1 can pass by accident.
    Outcome r{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    // Lines longer than 4095 characters arrive in several pieces and are joined again by the
    // appending. The pipe is read to its end before pclose, so a command with much to say is not
    // cut off halfway.
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
    const int raw = pclose(pipe);
    // The value from pclose is a wait status, not an exit code. It is unpacked only after a normal
    // exit; anything else counts as -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The closing space is part of the result, so pieces can be joined directly: Quoted(a) + "--prefix
// " + Quoted(b) gives 'a' --prefix 'b'. The quotes keep spaces in a path from splitting it into
// two arguments.
std::string Quoted(const fs::path& p) {
    std::string out = "'";
    out += p.string();
    out += "' ";
    return out;
}

// The start of a command line run with the data folder given, or with none given.
std::string WithData(const fs::path& folder) {
    // Gives NAME='folder' before the program, which the shell sets for that one command only; the
    // test process keeps its own environment.
    std::string out = engine::GameData::kOverrideVariable;
    out += '=';
    out += Quoted(folder);
    return out;
}
std::string WithoutData() {
    // Removes the variable for the one command, in case whoever runs the tests has it set. As env
    // also takes assignments before the program name, XDG_CACHE_HOME=... can follow directly.
    std::string out = "env -u ";
    out += engine::GameData::kOverrideVariable;
    out += ' ';
    return out;
}

class InstallTest : public ::testing::Test {
protected:
    InstallTest() {
        // The process id keeps test programs running at the same time out of each other's folders.
        // Ids are used again, so leftovers under the same name are cleared first.
        root = fs::temp_directory_path() / ("rescue-crew-install-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~InstallTest() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(InstallTest, AnInstalledCopyFindsItsOwnPicturesAndDrawsItsMenu) {
    const fs::path prefix = root / "usr";
    const Outcome install = Shell("cmake --install " + Quoted(RC_BINARY_DIR) + "--prefix " + Quoted(prefix));
    // Stops here on failure, because the remaining checks would only report the missing files over
    // again.
    ASSERT_EQ(install.status, 0) << install.output;

    const fs::path program = prefix / "bin" / "rescue-crew";
    const fs::path desktop = prefix / "share/applications/com.rescuecrew.game.desktop";
    const fs::path metainfo = prefix / "share/metainfo/com.rescuecrew.game.metainfo.xml";
    for (const fs::path& p : {program, prefix / "share/rescue-crew/sprites/menu/logo.svg", desktop, metainfo,
                              prefix / "share/icons/hicolor/scalable/apps/com.rescuecrew.game.svg"})
        EXPECT_TRUE(fs::exists(p)) << p;

    const Outcome entry = Shell("desktop-file-validate " + Quoted(desktop));
    EXPECT_EQ(entry.status, 0) << entry.output << "(desktop-file-validate comes with desktop-file-utils)";
    const Outcome info = Shell("appstreamcli validate --no-net " + Quoted(metainfo));
    EXPECT_EQ(info.status, 0) << info.output;

    // Nothing in the installed program leads back into the source tree.
    // In one read: the program is tens of megabytes, and a character at a time under the
    // sanitizers took most of this test's half minute.
    std::ifstream in(program, std::ios::binary);
    // The string gets its full size first, since read fills existing characters and does not make
    // the string grow.
    std::string bytes(static_cast<std::size_t>(fs::file_size(program)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that did not open or was read short would leave zero bytes behind, and the search
    // below would then pass without having looked at the program.
    ASSERT_EQ(in.gcount(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(bytes.find(RC_SOURCE_DIR "/assets"), std::string::npos);

    const fs::path shot = root / "menu.png";
    // Its pictures are kept in the test's folder, not in the user's cache.
    const Outcome game =
        Shell(WithoutData() + "XDG_CACHE_HOME=" + Quoted(root / "cache") + Quoted(program) + "--headless --scene MainMenu --frames 30 --screenshot " + Quoted(shot) +
              " --data-dir " + Quoted(root / "play"));
    // An exit status of 0 is not enough: the picture has to exist, and the output must not mention
    // a placeholder, which would show that artwork was missing.
    ASSERT_EQ(game.status, 0) << game.output;
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(game.output.find("placeholder"), std::string::npos) << game.output;
}

TEST_F(InstallTest, AProgramWithoutItsPicturesSaysWhereItLooked) {
    const fs::path bin = root / "bare" / "bin";
    fs::create_directories(bin);
    // Only the program is copied, so neither bare/bin/data nor bare/share/rescue-crew exists. Both
    // must be named in the complaint.
    fs::copy_file(fs::path(RC_BINARY_DIR) / "rescue-crew", bin / "rescue-crew");
    fs::permissions(bin / "rescue-crew", fs::perms::owner_all);
    const std::string program = Quoted(bin / "rescue-crew");
    const std::string args = "--headless --scene MainMenu --frames 2 --data-dir " + Quoted(root / "play");

    const Outcome bare = Shell(WithoutData() + program + args);
    EXPECT_EQ(bare.status, 1);
    EXPECT_NE(bare.output.find("cannot find the game's pictures"), std::string::npos) << bare.output;
    EXPECT_NE(bare.output.find((bin / "data").string()), std::string::npos) << bare.output;
    EXPECT_NE(bare.output.find((root / "bare/share/rescue-crew").string()), std::string::npos) << bare.output;

    // The override is the one place looked at, and it works.
    const Outcome wrong = Shell(WithData(root / "nowhere") + program + args);
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.output.find((root / "nowhere").string()), std::string::npos) << wrong.output;
    // The same bare copy now starts, which shows that the missing folder alone caused the failures
    // before.
    const Outcome given = Shell(WithData(fs::path(RC_BINARY_DIR) / "data") + program + args);
    EXPECT_EQ(given.status, 0) << given.output;
}

TEST(GameData, LooksBesideTheProgramThenInTheInstalledShareFolder) {
    const fs::path root = fs::temp_directory_path() / ("rescue-crew-data-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    // With neither folder there, Find answers with an empty root. Each step below adds one folder
    // or argument, so the order of the steps is what shows which place wins.
    EXPECT_TRUE(engine::GameData::Find(root / "bin", "").root.empty());
    fs::create_directories(root / "share/rescue-crew/sprites");
    EXPECT_EQ(engine::GameData::Find(root / "bin", "").root, root / "share/rescue-crew");
    fs::create_directories(root / "bin/data/sprites");
    // Both folders exist now, and the one beside the program wins over the shared one.
    EXPECT_EQ(engine::GameData::Find(root / "bin", "").root, root / "bin" / "data");
    // A folder given explicitly wins even over bin/data, which is still there.
    EXPECT_EQ(engine::GameData::Find(root / "bin", (root / "share/rescue-crew").string()).root,
              root / "share/rescue-crew");
    fs::remove_all(root);
}

}  // namespace
