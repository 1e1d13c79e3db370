/*
 * Turns sound bytes and files into AudioClips and checks the resulting name, format and length,
 * then checks that bad input gives a null clip and one log message. Plain WAV input is built in
 * memory by MakeToneWav; the compressed kinds are written by the sox program, which must be
 * installed. The failure tests replace the program-wide log sink with one that collects lines, and
 * put the old one back before their first check.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/temp_dir.h"
#include "tests/engine/audio/wave_capture.h"

namespace {

using engine::AudioClip;
using moonhop::testing::MakeToneWav;

struct Shape {
    int rate;
    int channels;
    double seconds;
};

TEST(AudioClip, DecodesWavBytesToTheirLength) {
    // The last shape is a very short clip: 48000 / 48 = 1000 frames.
    for (Shape shape : {Shape{44100, 1, 0.5}, Shape{22050, 2, 0.2}, Shape{48000, 1, 1.0 / 48}}) {
        SCOPED_TRACE(std::to_string(shape.rate) + " Hz, " + std::to_string(shape.channels) + " ch");
        auto bytes = MakeToneWav(shape.rate, shape.channels, shape.seconds, 440);
        auto clip = AudioClip::FromBytes("tone", bytes);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_EQ(clip->Frequency(), shape.rate);
        EXPECT_EQ(clip->Channels(), shape.channels);
        // A frame holds one sample for each channel, so 0.2 s of stereo at 22050 Hz is 4410
        // frames, not 8820.
        EXPECT_EQ(clip->Frames(), std::lround(shape.seconds * shape.rate));
        EXPECT_NEAR(clip->Length(), shape.seconds, 1e-6);
        EXPECT_NE(clip->Buffer(), 0u) << "the null output still takes buffers";
    }
}

// The compact codecs a long clip may be stored in, as sox writes them.
TEST(AudioClip, DecodesAdpcmWavFromAFileNamedAfterItsStem) {
    for (const char* encoding : {"ima-adpcm", "ms-adpcm"}) {
        SCOPED_TRACE(encoding);
        moonhop::testing::TempDir dir;
        auto wav = dir / "JUMP_0.wav";
        // The quotes keep a path with spaces in one piece. The output of sox is hidden, so a
        // failure prints the command to run by hand.
        std::string command = "sox -q -n -r 22050 -c 2 -e " + std::string(encoding) + " '" + wav.string() +
                              "' synth 0.25 sine 440 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        auto clip = AudioClip::FromFile(wav);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), "JUMP_0");
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->Frequency(), 22050);
        // ADPCM is stored in blocks, so the decoded length may differ a little from the one asked
        // for.
        EXPECT_NEAR(clip->Length(), 0.25, 0.02);
    }
}

TEST(AudioClip, BadBytesGiveNoClipAndOneMessageNamingIt) {
    auto wav = MakeToneWav(44100, 1, 0.1, 440);
    // The first 20 bytes are the 12-byte RIFF header and the tag and size of the "fmt " chunk,
    // with none of the format fields.
    std::vector<std::byte> truncated(wav.begin(), wav.begin() + 20);
    std::string text = "this is not a sound file at all, just some words of text";
    std::vector<std::byte> garbage(reinterpret_cast<const std::byte*>(text.data()),
                                   reinterpret_cast<const std::byte*>(text.data() + text.size()));
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
    };
    // "header only" is a valid WAV with zero frames, and "six channels" is well formed too, so
    // both must be refused for what they hold.
    std::vector<Case> cases = {{"empty", {}},
                               {"garbage", garbage},
                               {"truncated", truncated},
                               {"header only", MakeToneWav(44100, 1, 0, 440)},
                               {"six channels", MakeToneWav(44100, 6, 0.1, 440)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines;
        auto previous = engine::log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
        std::string error;
        auto clip = AudioClip::FromBytes("sfx/broken.wav", c.bytes, &error);
        // The sink refers to `lines`, which ends with this pass of the loop, so it is taken out
        // before an ASSERT can leave the test.
        engine::log::SetSink(previous);
        EXPECT_EQ(clip, nullptr);
        EXPECT_FALSE(error.empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("sfx/broken.wav"), std::string::npos) << lines[0];
    }
}

TEST(AudioClip, AMissingFileIsReportedWithItsPath) {
    moonhop::testing::TempDir dir;
    std::vector<std::string> lines;
    auto previous = engine::log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    auto clip = AudioClip::FromFile(dir / "nowhere.wav");
    engine::log::SetSink(previous);
    EXPECT_EQ(clip, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find((dir / "nowhere.wav").string()), std::string::npos);
}

}  // namespace
