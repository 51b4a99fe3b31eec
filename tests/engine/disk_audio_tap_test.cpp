#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/disk_audio_tap.h"

namespace {

// Short slices: each case below ends after a handful of them.
constexpr engine::DiskAudioTap::Patience kQuick{10, 50, 60000};
constexpr int kChannels = 2;

std::vector<std::int16_t> Ramp(std::size_t frames) {
    std::vector<std::int16_t> out(frames * kChannels);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::int16_t>(i * 7 - 3000);
    return out;
}

// Writes into the tap's pipe as the disk driver would.
struct PipeWriter {
    explicit PipeWriter(const engine::DiskAudioTap& tap) : fd(open(tap.path().c_str(), O_WRONLY | O_CLOEXEC)) {}
    ~PipeWriter() {
        if (fd >= 0) close(fd);
    }
    bool Write(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) const {
        const auto bytes = static_cast<ssize_t>(count * sizeof(std::int16_t));
        return write(fd, samples.data() + from, static_cast<std::size_t>(bytes)) == bytes;
    }
    int fd;
};

std::unique_ptr<engine::DiskAudioTap> QuickTap() {
    std::string error;
    auto tap = engine::DiskAudioTap::Create(error, kQuick);
    EXPECT_NE(tap, nullptr) << error;
    return tap;
}

TEST(DiskAudioTap, ReadsExactlyTheFramesAskedForAndKeepsTheRestForTheNextRead) {
    auto tap = QuickTap();
    if (!tap) return;
    PipeWriter writer(*tap);
    ASSERT_GE(writer.fd, 0);
    const auto sent = Ramp(300);
    // Two writes that do not line up with the reads.
    ASSERT_TRUE(writer.Write(sent, 0, 250 * kChannels));
    std::vector<std::int16_t> heard;
    ASSERT_TRUE(tap->Read(100, kChannels, heard));
    ASSERT_TRUE(writer.Write(sent, 250 * kChannels, 50 * kChannels));
    ASSERT_TRUE(tap->Read(200, kChannels, heard));
    EXPECT_EQ(heard, sent);
}

// A busy machine can keep the audio thread off the processor for longer than any fixed
// wait; the read holds on as long as the mixer has not moved at all.
TEST(DiskAudioTap, AStarvedMixerIsWaitedForHoweverLongTheSilence) {
    auto tap = QuickTap();
    if (!tap) return;
    std::atomic<int> asked{0};
    std::atomic<bool> readEnded{false};
    tap->WatchMixer([&] {
        ++asked;
        return std::uint64_t{4096};
    });
    const auto sent = Ramp(64);
    std::thread late([&] {
        PipeWriter writer(*tap);
        // Well past the silence that ends a read with no mixer to watch.
        while (asked.load() < 4 * kQuick.lostMs / kQuick.sliceMs && !readEnded)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        writer.Write(sent, 0, sent.size());
    });
    std::vector<std::int16_t> heard;
    const bool ok = tap->Read(64, kChannels, heard);
    readEnded = true;
    late.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(heard, sent);
}

TEST(DiskAudioTap, ASilentPipeEndsTheReadWhenTheMixerMixesOnOrWhenNoMixerIsWatched) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "the mixer mixes on into a lost device" : "no mixer watched");
        auto tap = QuickTap();
        if (!tap) return;
        std::uint64_t mixed = 0;
        if (watched) tap->WatchMixer([&] { return mixed += 1024; });
        std::vector<std::int16_t> heard = {1, 2, 3};
        EXPECT_FALSE(tap->Read(10, kChannels, heard));
        EXPECT_EQ(heard, (std::vector<std::int16_t>{1, 2, 3})) << "a failed read adds nothing";
    }
}

}  // namespace
