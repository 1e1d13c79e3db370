/*
 * Runs the audio classes where no sound device is open, once because the named output does not
 * exist and once because the platform session is headless. Each case is a pair: a normal test
 * starts this binary again through RunChild to run one disabled test, and the child writes its log
 * lines to the file named in MOONHOP_LOG_FILE. The parent then checks the exit code and the file.
 * The first run must leave one line that speaks of silence, the second none.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/platform_session.h"
#include "support/temp_dir.h"
#include "tests/engine/audio/wave_capture.h"

// A machine with no usable sound device: the run goes on silent and says so once.
namespace {

using namespace moonhop::testing;

// The child: every audio call works with no device; the log lines go to a file.
TEST(AudioSilent, DISABLED_ChildRunsWithoutADevice) {
    const std::string logFile = EnvOr("MOONHOP_LOG_FILE");
    if (logFile.empty()) GTEST_SKIP() << "runs only as the child of AMissingDeviceMeansASilentRun";
    std::ofstream log(logFile);
    // Flushing after each line keeps what was logged in the file even if the child crashes later.
    engine::log::SetSink([&](engine::LogLevel, std::string_view m) { log << m << "\n" << std::flush; });
    engine::Engine engine;
    EXPECT_FALSE(engine::AudioDevice::Get().Available());
    auto clip = engine::AudioClip::FromBytes("tone", MakeToneWav(44100, 1, 0.5, 440));
    ASSERT_NE(clip, nullptr) << "clips still load";
    EXPECT_NEAR(clip->Length(), 0.5, 1e-6);
    // Two rounds, so that a warning given per source or per call would show up as extra lines in
    // the parent's count.
    for (int i = 0; i < 2; ++i) {
        auto& source = engine::GameObject::Create("speaker").AddComponent<engine::AudioSource>();
        source.SetClip(clip);
        source.Play();
        source.PlayOneShot(clip, 0.5f);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(source.Time(), 0);
        source.Stop();
    }
    auto& ears = engine::GameObject::Create("ears").AddComponent<engine::AudioListener>();
    ears.SetEnabled(false);
    EXPECT_EQ(engine::AudioDevice::Get().MasterGain(), 0);
    engine.Frame(1.0 / 60);
    // The sink refers to the local `log`, so it is replaced before that stream goes away.
    engine::log::SetSink({});
}

TEST(AudioSilent, AMissingDeviceMeansASilentRun) {
    TempDir dir;
    auto logFile = dir / "log.txt";
    ASSERT_EQ(RunChild("AudioSilent.DISABLED_ChildRunsWithoutADevice",
                       {"ALSOFT_DRIVERS=no-such-output", "MOONHOP_LOG_FILE=" + logFile.string()}),
              0);
    std::vector<std::string> lines;
    std::ifstream in(logFile);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // This also proves that the child did its work: a skipped test exits with 0 as well, but it
    // leaves no log file and so no lines.
    ASSERT_EQ(lines.size(), 1u) << "one line, however many sources and clips";
    EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];
}

// Linux lists one entry in this folder for each thread of the process.
int ThreadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// The child: a headless run with no output named opens none and starts no mixing thread, and
// every sound call is accepted as on a machine without a sound card.
TEST(AudioSilent, DISABLED_ChildPlaysHeadless) {
    const std::string logFile = EnvOr("MOONHOP_LOG_FILE");
    if (logFile.empty()) GTEST_SKIP() << "runs only as the child of AHeadlessRunOpensNoDevice";
    std::ofstream log(logFile);
    engine::log::SetSink([&](engine::LogLevel, std::string_view m) { log << m << "\n" << std::flush; });
    // Done before the session and the engine are created, so that both start with no output named.
    unsetenv("ALSOFT_DRIVERS");  // the test runner names the null output for every test
    engine::PlatformSession platform{true};
    ASSERT_TRUE(platform.Ok()) << platform.Error();
    engine::Engine engine;
    // Counted once the session and the engine exist, so threads they started are part of the
    // baseline and a difference points to the sound calls below.
    const int threadsBefore = ThreadCount();
    auto clip = engine::AudioClip::FromBytes("tone", MakeToneWav(44100, 1, 0.5, 440));
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5, 1e-6);
    auto& ears = engine::GameObject::Create("ears").AddComponent<engine::AudioListener>();
    auto& source = engine::GameObject::Create("speaker").AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    // A looping source does not end by itself, so IsPlaying() being false below cannot mean that
    // the clip ran out.
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(clip, 0.5f);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(engine::AudioDevice::Get().Available());
    // Still null after Get() was called on the line above: asking for the device object does not
    // open an output.
    EXPECT_EQ(engine::AudioDevice::IfOpen(), nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(ThreadCount(), threadsBefore) << "no mixing thread";
    ears.SetEnabled(false);
    EXPECT_EQ(engine::AudioDevice::Get().MasterGain(), 0) << "the listener's bookkeeping still runs";
    source.Stop();
    engine::log::SetSink({});
}

TEST(AudioSilent, AHeadlessRunOpensNoDevice) {
    TempDir dir;
    auto logFile = dir / "log.txt";
    ASSERT_EQ(RunChild("AudioSilent.DISABLED_ChildPlaysHeadless", {"MOONHOP_LOG_FILE=" + logFile.string()}), 0);
    // A child that skipped would also exit with 0. The file is created just after the skip check,
    // so its presence shows that the child got past it, and an empty file then means that nothing
    // was logged.
    ASSERT_TRUE(std::filesystem::exists(logFile)) << "the child ran";
    EXPECT_EQ(std::filesystem::file_size(logFile), 0u) << "nothing is missing, so nothing to warn about";
}

}  // namespace
