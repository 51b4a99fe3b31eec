/*
 * Feeds argument lists to ParseCommandLine and checks the two things it returns: an error text,
 * empty on success, and the options read. Accepted lists are compared field by field, while
 * rejected ones need only a non-empty error, so the wording of messages is left free.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

using app::ParseCommandLine;

TEST(CommandLine, ReadsEveryFlag) {
    auto r = ParseCommandLine({"--fullscreen", "--headless", "--scene", "EngineSandbox", "--frames", "120",
                               "--screenshot", "out.png", "--data-dir", "/tmp/d", "--seed", "42", "--mute", "--gallery",
                               "g.png", "--draw-every-frame", "--size", "1024x768"});
    // Stops the test on a parse error, since dereferencing an empty optional below would be
    // undefined.
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.fullscreen && o.headless && o.mute && o.drawEveryFrame);
    EXPECT_EQ(*o.scene, "EngineSandbox");
    EXPECT_EQ(*o.frames, 120);
    EXPECT_EQ(*o.screenshot, "out.png");
    EXPECT_EQ(*o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.gallery, "g.png");
    EXPECT_EQ(o.seed, 42u);
    // The seed is a plain number, not an optional, so this flag is what tells a given seed from
    // the default.
    EXPECT_TRUE(o.seedGiven);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // type and braces.
    EXPECT_EQ(*o.size, (std::pair<int, int>{1024, 768}));
}

TEST(CommandLine, RejectsBadInput) {
    // Several entries sit just past a limit: bot 10 and speed 17 fail where 9 and 16 pass below.
    // "2x" and "12ax7" show that trailing or stray characters spoil a number.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--seed", "x1"},
        {"--scene"},
        {"--scene", "--headless"},
        {"stray"},
        {"progress"},
        {"progress", "show", "--data-dir"},
        // An empty folder would mean the player's own one.
        {"--data-dir", ""},
        {"progress", "reset", "--data-dir", ""},
        {"progress", "--data-dir", "", "show"},
        {"progress", "set", "Status[0]=true", "--data-dir", ""},
        {"--size"},
        {"--size", "1024"},
        {"--size", "0x720"},
        {"--size", "1280x"},
        {"--size", "-5x5"},
        {"--size", "99999x720"},
        {"--size", "12ax7"},
        {"--bot"},
        {"--bot", "10"},
        {"--bot", "-1"},
        {"--bot", "fire"},
        {"--speed"},
        {"--speed", "0"},
        {"--speed", "17"},
        {"--speed", "2x"},
        {"--frame-step"},
        {"--frame-step", "0"},
        {"--frame-step", "-0.1"},
        {"--frame-step", "0.5"},
        {"--frame-step", "inf"},
        {"--frame-step", "0.1s"},
    };
    for (const auto& args : bad) EXPECT_NE(ParseCommandLine(args).error, "") << ::testing::PrintToString(args);
}

TEST(CommandLine, BotTakesAVehicleId) {
    auto r = ParseCommandLine({"--bot", "9"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.bot, 9);
    // Without the flag the optional stays empty, which keeps "no bot" distinct from vehicle 0.
    EXPECT_FALSE(ParseCommandLine({}).options.bot.has_value());
    EXPECT_EQ(ParseCommandLine({"--bot", "1", "--speed", "16"}).options.speed, 16);
    EXPECT_EQ(ParseCommandLine({}).options.speed, 1);
    EXPECT_DOUBLE_EQ(ParseCommandLine({}).options.frameStep, 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(ParseCommandLine({"--headless", "--frame-step", "0.16"}).options.frameStep, 0.16);
}

TEST(CommandLine, ProgressPassesItsArgumentsThrough) {
    auto r = ParseCommandLine({"progress", "set", "Status[3]=true", "--data-dir", "/d"});
    ASSERT_EQ(r.error, "");
    // The word "progress" and the --data-dir pair are taken out; what remains keeps its order.
    EXPECT_EQ(r.options.progress, (std::vector<std::string>{"set", "Status[3]=true"}));
    EXPECT_EQ(*r.options.dataDir, "/d");
}

}  // namespace
