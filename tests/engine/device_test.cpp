/*
 * Checks where the game keeps its data on disk and how the device layer answers for links,
 * vibration, system facts and quitting. The directory tests first resolve paths from given values
 * without touching the disk, then create real folders under a temporary root. The device tests
 * replace the link opener with lambdas and read the outcome from the return value, the world's log
 * and the list of recorded links.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/data_directory.h"
#include "engine/device.h"
#include "engine/world.h"

namespace {

namespace fs = std::filesystem;
using engine::DataDirectory;
using engine::World;

// One set of inputs for the path rules and the path they should give.
struct DirCase {
    const char* what;
    const char* override;
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(DataDirectoryTest, ResolutionRules) {
    // An override is used exactly as given, while the other sources get the game's folder name
    // appended. XDG paths must be absolute, so "rel/data" is passed over and the home folder's
    // .local/share is used.
    const DirCase cases[] = {
        {"XDG set", "", "/xdg", "/home/kid", "/xdg/rescue-crew"},
        {"HOME only", "", "", "/home/kid", "/home/kid/.local/share/rescue-crew"},
        {"relative XDG is ignored", "", "rel/data", "/home/kid", "/home/kid/.local/share/rescue-crew"},
        {"override beats both", "/tmp/mine", "/xdg", "/home/kid", "/tmp/mine"},
        {"nothing at all", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DataDirectory::Resolve(c.override, {c.xdg, c.home}), fs::path(c.expected));
    }
}

TEST(DataDirectoryTest, EnsureCreatesOnDemandOrSaysWhyNot) {
    // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a writable
    // string.
    std::string pattern = (fs::temp_directory_path() / "rc-datadir-XXXXXX").string();
    const fs::path root = ::mkdtemp(pattern.data());
    std::string error;

    DataDirectory fromXdg({root.string(), ""});
    // Constructing the object must not touch the disk; only Ensure creates the folder.
    EXPECT_FALSE(fs::exists(root / "rescue-crew"));
    EXPECT_TRUE(fromXdg.Ensure(error)) << error;
    EXPECT_TRUE(fs::is_directory(root / "rescue-crew"));

    // The temporary stream closes at the end of this line, leaving a regular file. No directory
    // can be created beneath one, so the next Ensure has to fail.
    std::ofstream(root / "file") << "x";
    DataDirectory underFile({"", ""});
    underFile.SetOverride(root / "file" / "deeper");
    EXPECT_FALSE(underFile.Ensure(error));
    // The message must name the full path that could not be made.
    EXPECT_NE(error.find((root / "file" / "deeper").string()), std::string::npos) << error;

    DataDirectory none({"", ""});
    EXPECT_FALSE(none.Ensure(error));
    // The message has to name the command-line option for choosing a folder.
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
    fs::remove_all(root);
}

// The device belongs to the world, so the world is declared first.
struct DeviceTest : ::testing::Test {
    World world;
    engine::Device& device = world.device();
    int opened = 0;
    DeviceTest() { world.log().SetEcho(false); }
};

TEST_F(DeviceTest, LinksAreOnlyRecordedUntilSwitchedToTheSystem) {
    // The comma expression counts the call and then returns true, so the counter shows whether the
    // opener ran.
    device.SetLinkOpener([this](const std::string&, std::string&) { return ++opened, true; });
    EXPECT_TRUE(device.OpenURL("market://details?id=" + device.applicationIdentifier()));
    // Recording is the default: the call reports success and keeps the link, but the opener is not
    // run.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(device.openedLinks().back(), "market://details?id=com.rescuecrew.game");
    device.SetRecordOnly(false);
    EXPECT_TRUE(device.OpenURL("https://example.org"));
    EXPECT_EQ(opened, 1);
}

TEST_F(DeviceTest, FailedLinkIsLoggedNotThrown) {
    device.SetRecordOnly(false);
    // The opener gives its reason through the second parameter, and that text ends up in brackets
    // in the log.
    device.SetLinkOpener([](const std::string&, std::string& error) {
        error = "no browser";
        return false;
    });
    EXPECT_FALSE(device.OpenURL("https://a.example"));
    EXPECT_EQ(world.log().Count("cannot open link \"https://a.example\" (no browser)"), 1);

    // The return type is spelled out because the body only throws and would otherwise be deduced
    // as void. The exception must become a false result and a log line with its text.
    device.SetLinkOpener([](const std::string&, std::string&) -> bool { throw std::runtime_error("boom"); });
    EXPECT_NO_THROW(EXPECT_FALSE(device.OpenURL("https://b.example")));
    EXPECT_EQ(world.log().Count("(boom)"), 1);

    device.SetLinkOpener(nullptr);  // back to SDL; an empty link never reaches it
    EXPECT_FALSE(device.OpenURL(""));
    EXPECT_EQ(world.log().Count("cannot open an empty link"), 1);
    // Failed links are recorded too: the two refused ones and the empty one make three.
    EXPECT_EQ(device.openedLinks().size(), 3u);
}

TEST_F(DeviceTest, DesktopAnswers) {
    device.Vibrate();
    device.Vibrate();
    EXPECT_EQ(device.vibrateCount(), 2);
    EXPECT_EQ(world.log().Count("device: vibrate"), 2);

    EXPECT_FALSE(device.isNetworkReachable());
    // rfind with position 0 can match only at the start, so this tests that the text begins with
    // SDL's platform name.
    EXPECT_EQ(device.operatingSystem().rfind(SDL_GetPlatform(), 0), 0u) << device.operatingSystem();
    EXPECT_GT(device.systemMemorySizeMb(), 0);

    device.SetKeepScreenAwake(true);
    // "0" tells SDL not to allow the screen saver, the reverse of the flag passed in.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER), "0");

    EXPECT_FALSE(world.quitRequested());
    // Quitting only raises a request on the world, so the test carries on and can read it.
    device.Quit();
    EXPECT_TRUE(world.quitRequested());
}

}  // namespace
