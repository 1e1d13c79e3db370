#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "support/temp_dir.h"
#include "tests/engine/audio/wave_capture.h"

// What a source plays arrives at the output: sound goes to a WAV file through OpenAL's
// file-writing output, in a child process (the driver is chosen once per process).
namespace {

using namespace moonhop::testing;

void PlayToEnd(engine::Engine& engine, engine::AudioSource& source) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine.Frame(1.0 / 60);
    }
    EXPECT_FALSE(source.IsPlaying());
}

// The child: a 440 Hz tone at amplitude 0.5 played as a one-shot at pitch 1.05, scale 0.5;
// then, with the listener switched off, a second tone that must not be heard.
TEST(AudioWave, DISABLED_ChildPlaysOneShot) {
    if (EnvOr("ALSOFT_DRIVERS") != "wave")
        GTEST_SKIP() << "runs only as the child of PitchVolumeAndTheListenerReachTheOutput";
    engine::Engine engine;
    ASSERT_TRUE(engine::AudioDevice::Get().Available());
    auto& source = engine::GameObject::Create("speaker").AddComponent<engine::AudioSource>();
    source.SetPitch(1.05f);
    source.PlayOneShot(engine::AudioClip::FromBytes("tone", MakeToneWav(44100, 1, 0.5, 440, 0.5)), 0.5f);
    PlayToEnd(engine, source);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    auto& ears = engine::GameObject::Create("ears").AddComponent<engine::AudioListener>();
    ears.SetEnabled(false);
    source.SetPitch(1);
    source.SetClip(engine::AudioClip::FromBytes("unheard", MakeToneWav(44100, 1, 0.3, 880, 0.5)));
    source.Play();
    PlayToEnd(engine, source);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the output catch up
    engine::AudioDevice::Get().Shutdown();                       // closes the WAV file
}

TEST(AudioWave, PitchVolumeAndTheListenerReachTheOutput) {
    TempDir dir;
    auto wav = dir / "out.wav";
    ASSERT_EQ(RunWaveChild("AudioWave.DISABLED_ChildPlaysOneShot", dir.Path(), wav), 0);
    auto data = ReadWav(wav);
    ASSERT_TRUE(data.has_value()) << "no WAV written";
    ASSERT_EQ(data->rate, 44100);
    auto [first, last] = SoundingRange(data->samples);
    ASSERT_GT(last, first) << "the output is silent";
    EXPECT_NEAR(MeasureFrequency(data->samples, data->rate), 440 * 1.05, 1.0);
    EXPECT_NEAR(static_cast<double>(last - first) / data->rate, 0.5 / 1.05, 0.01) << "pitch speeds playback up";
    EXPECT_NEAR(Peak(data->samples, first, last), 0.25, 0.02) << "tone 0.5 x one-shot scale 0.5";
    EXPECT_LT(Peak(data->samples, last + 1, data->samples.size()), 0.001) << "nothing heard with the listener off";
    EXPECT_GT(data->samples.size() - last, 0.3 * data->rate) << "the unheard tone was written out as silence";
}

}  // namespace
