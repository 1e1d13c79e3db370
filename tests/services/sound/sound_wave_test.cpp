#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/storage/key_value_store.h"
#include "support/temp_dir.h"
#include "tests/services/sound/sound_scene.h"

// An effect arrives at the output at the pitch the manager drew for it: sound goes to a WAV
// file through OpenAL's file-writing output, in a child process of this test binary.
namespace {

using namespace moonhop::testing;

// The child: one 440 Hz effect through the pool; the drawn pitch is written beside the WAV.
TEST(SoundWave, DISABLED_ChildPlaysAnEffect) {
    const std::string pitchFile = EnvOr("MOONHOP_PITCH_FILE");
    if (EnvOr("ALSOFT_DRIVERS") != "wave" || pitchFile.empty()) GTEST_SKIP() << "runs only as a child";
    engine::KeyValueStore memory;
    auto* previous = engine::Prefs::Install(&memory);
    {
        engine::Engine engine;
        ASSERT_TRUE(engine::AudioDevice::Get().Available());
        SoundScene scene = BuildSoundScene(2);
        engine.Frame(1.0 / 60);
        engine::random::SeedAll(16);  // draws a pitch well away from 1 (about 1.047)
        scene.manager->Play(ToneClip("COIN_0", 0.5), 0);
        std::ofstream(pitchFile) << scene.effects[0]->Pitch();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (scene.effects[0]->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            engine.Frame(1.0 / 60);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    engine::Prefs::Install(previous);
    engine::AudioDevice::Get().Shutdown();  // closes the WAV file
}

TEST(SoundWave, AnEffectArrivesAtItsDrawnPitch) {
    TempDir dir;
    auto wav = dir / "out.wav";
    auto pitchFile = dir / "pitch.txt";
    ASSERT_EQ(RunWaveChild("SoundWave.DISABLED_ChildPlaysAnEffect", dir.Path(), wav,
                           {"MOONHOP_PITCH_FILE=" + pitchFile.string()}),
              0);
    float pitch = 0;
    std::ifstream(pitchFile) >> pitch;
    ASSERT_GE(pitch, 0.95f);
    ASSERT_LE(pitch, 1.05f);
    ASSERT_GT(std::fabs(pitch - 1.0f), 0.01f) << "the seed should draw a pitch the measurement can tell from 1";
    auto data = ReadWav(wav);
    ASSERT_TRUE(data.has_value());
    double measured = MeasureFrequency(data->samples, data->rate);
    EXPECT_NEAR(measured, 440.0 * pitch, 1.0) << "drawn pitch " << pitch;
}

}  // namespace
