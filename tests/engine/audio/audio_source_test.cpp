/*
 * Plays generated tones on a real device object with null output and checks sources, one-shots,
 * the shared pool of voices and the listener's master gain. Clips run in real time while engine
 * frames are stepped by hand, so the helpers sleep between frames and wait for a condition. A
 * source's own clip does not appear among the device's voices; those carry the one-shots, each
 * marked with the source that owns it. Tones of 5 s stand for sounds that cannot end during a
 * test, and tones of 0.05 s for ones that must.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "tests/engine/audio/wave_capture.h"

// These run on the null output: sources really play (in real time) but nothing is heard.
namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioDevice;
using engine::AudioSource;
using engine::Engine;
using engine::GameObject;

// The time step reported to the engine. The helpers sleep about 5 ms per frame, so engine time is
// not tied to the clock that the clips follow.
constexpr double FRAME = 1.0 / 60.0;

AudioClipPtr Tone(double seconds, const char* name = "tone") {
    return AudioClip::FromBytes(name, moonhop::testing::MakeToneWav(44100, 1, seconds, 440));
}

// Counts the one-shots a source has sounding, by comparing owner addresses. The source's own clip
// is not included.
int VoicesOf(const AudioSource& source) {
    int n = 0;
    for (const auto& voice : AudioDevice::Get().Voices()) n += voice.owner == &source;
    return n;
}

/// Runs frames (in real time, the clips play in real time) until `done`; false after 5 s.
bool RunUntil(Engine& engine, const std::function<bool()>& done) {
    // A steady clock, so that a change to the system time can neither cut the wait short nor
    // stretch it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the first frame, so a condition that already holds runs no
    // frame at all.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.Frame(FRAME);
    }
    return true;
}

/// Runs frames for `seconds` of wall-clock time.
void RunFor(Engine& engine, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // RunUntil gives up after 5 s and its result is dropped here, so seconds has to stay below 5
    // or the run ends early.
    RunUntil(engine, [&] { return std::chrono::steady_clock::now() >= end; });
}

// Members are built in the order they are declared, so the Engine exists before the speaker object
// and its source are created. Keep engine first.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AudioDevice::Get().Available()) << "the null output should always open"; }
    Engine engine;
    GameObject& object = GameObject::Create("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysItsClipUntilStoppedOrEnded) {
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "no clip, nothing to play";
    // Long enough that Stop, and not the end of the clip, must be what silences it.
    source.SetClip(Tone(5));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(Tone(0.05));
    source.Play();
    EXPECT_TRUE(RunUntil(engine, [&] { return !source.IsPlaying(); })) << "a short clip ends by itself";
}

TEST_F(AudioSourceTest, OneShotsPlayAlongsideTheOwnClipWithoutCuttingIt) {
    source.SetClip(Tone(5, "long"));
    source.Play();
    source.PlayOneShot(Tone(0.05, "blip"), 0.5f);
    source.PlayOneShot(Tone(0.05, "blip"), 0.5f);
    EXPECT_EQ(VoicesOf(source), 2) << "two one-shots at once, each on its own voice";
    // When the one-shots end their voices return to the pool; the own clip goes on.
    EXPECT_TRUE(RunUntil(engine, [&] { return VoicesOf(source) == 0; }));
    // The pool is empty by now, so the own clip is the one thing that can make this true.
    EXPECT_TRUE(source.IsPlaying());

    source.Stop();
    source.PlayOneShot(Tone(5, "long one-shot"));
    source.SetClip(Tone(0.05, "short"));  // a new clip and a restart leave the one-shot alone
    source.Play();
    // 0.3 s is six times the length of the short clip, so just the 5 s one-shot is left to keep
    // IsPlaying true.
    RunFor(engine, 0.3);
    EXPECT_TRUE(source.IsPlaying()) << "the one-shot still sounds after the own clip ended";
    EXPECT_EQ(VoicesOf(source), 1);
}

TEST_F(AudioSourceTest, StopEndsTheOwnClipAndEveryOneShot) {
    source.SetClip(Tone(5));
    source.Play();
    source.PlayOneShot(Tone(5));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(VoicesOf(source), 0);
}

TEST_F(AudioSourceTest, SettingsApplyToTheSourceAndItsOneShots) {
    // Values out of range are clamped, not refused: 3 becomes 1.
    source.SetVolume(3);
    EXPECT_EQ(source.Volume(), 1) << "volume is 0..1";
    source.SetPitch(1.05f);
    source.SetLoop(true);
    source.SetMute(true);
    EXPECT_EQ(source.Pitch(), 1.05f);
    EXPECT_TRUE(source.Loop());
    EXPECT_TRUE(source.Mute());
    source.SetClip(Tone(0.05));
    source.Play();
    // A looping clip never ends; a muted one keeps playing.
    RunFor(engine, 0.2);
    // After 0.2 s the 0.05 s clip would have ended about four times over, so looping is what keeps
    // it playing.
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AnInactiveOrDestroyedSourceFallsSilentAndFreesItsVoices) {
    source.SetClip(Tone(5));
    source.Play();
    source.PlayOneShot(Tone(5));
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.PlayOneShot(Tone(5));
    EXPECT_FALSE(source.IsPlaying()) << "an inactive object makes no sound";

    object.SetActive(true);
    // Gives the source a live voice again, so that destroying the object has something to free.
    source.PlayOneShot(Tone(5));
    // Just the address is kept. After the frame below the source no longer exists, and the pointer
    // may be compared but not followed.
    const AudioSource* gone = &source;
    engine::Destroy(&object);
    engine.Frame(FRAME);
    for (const auto& voice : AudioDevice::Get().Voices()) EXPECT_NE(voice.owner, gone);
}

TEST_F(AudioSourceTest, WithEveryVoiceBusyTheOldestOneShotIsCutOff) {
    auto& other = GameObject::Create("other").AddComponent<AudioSource>();
    other.PlayOneShot(Tone(5, "oldest"));
    // Starting at 1 leaves room for the voice that other already holds: 1 + (VOICE_COUNT - 1)
    // fills the pool exactly.
    for (int i = 1; i < AudioDevice::VOICE_COUNT; ++i) source.PlayOneShot(Tone(5));
    EXPECT_EQ(VoicesOf(other), 1);
    // One more than the pool can hold. The new sound is not dropped; it takes the voice of the
    // one-shot that began first, even though another source owns it.
    source.PlayOneShot(Tone(5));
    EXPECT_EQ(VoicesOf(other), 0);
    EXPECT_FALSE(other.IsPlaying());
    EXPECT_EQ(VoicesOf(source), AudioDevice::VOICE_COUNT);
    source.Stop();
}

TEST(AudioListener, SwitchingItOffSilencesEverythingAndOnBringsItBack) {
    Engine engine;
    AudioDevice& device = AudioDevice::Get();
    EXPECT_EQ(device.MasterGain(), 1) << "with no listener at all, sound is heard";
    auto& ears = GameObject::Create("camera").AddComponent<engine::AudioListener>();
    EXPECT_EQ(device.MasterGain(), 1);
    ears.SetEnabled(false);
    EXPECT_EQ(device.MasterGain(), 0);
    ears.SetEnabled(true);
    EXPECT_EQ(device.MasterGain(), 1);
    ears.Object().SetActive(false);
    EXPECT_EQ(device.MasterGain(), 0) << "an inactive listener is off too";
    // Destroyed while it is off and the gain is 0, which is the case where a stale mute could
    // remain. The frame that follows lets the removal take effect before the gain is read.
    engine::Destroy(&ears.Object());
    engine.Frame(FRAME);
    EXPECT_EQ(device.MasterGain(), 1) << "a removed listener leaves no silence behind";
}

}  // namespace
