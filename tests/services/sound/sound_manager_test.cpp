/*
 * Checks how the sound manager picks channels, applies its stored switches, mixes one-shots with
 * ordinary playback, and draws pitches. The fixture installs a preference store in a temporary
 * folder, builds a small scene and runs one frame so that the manager starts; settings therefore
 * have to be stored before Start. Tests then call the manager and look at the scene's sources, the
 * audio device's voices, the trace or the file on disk. Frames advance game time by a fixed step
 * while clips advance by the wall clock, so tests that need a clip to progress go through the
 * waiting helpers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <variant>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/storage/key_value_store.h"
#include "platform/fake/fake_vibrator.h"
#include "services/utilities/utilities.h"
#include "support/temp_dir.h"
#include "tests/services/sound/sound_scene.h"

// Sources play in real time on the null output: long clips stay busy for the whole test.
namespace {

using engine::AudioSource;
using moonhop::SoundManager;
using namespace moonhop::testing;

constexpr double FRAME = 1.0 / 60.0;

// Steps the engine until the condition holds, or gives up with false after five real seconds. The
// condition is tested first, so one that already holds costs no frame. The 5 ms sleep lets real
// time pass for the audio; without it the loop would race through game time while the clips hardly
// moved.
bool RunUntil(engine::Engine& engine, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.Frame(FRAME);
    }
    return true;
}

// Goes through RunUntil and so inherits its limit: a wait of five seconds or more would end early
// without notice, because the result is dropped.
void RunFor(engine::Engine& engine, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    RunUntil(engine, [&] { return std::chrono::steady_clock::now() >= end; });
}

// Counts the one-shots a source has on the device. A source's own playback is not among them:
// after a play at volume 0 the count is 0 while IsPlaying is true.
int VoicesOf(const AudioSource* source) {
    int n = 0;
    for (const auto& voice : engine::AudioDevice::Get().Voices()) n += voice.owner == source;
    return n;
}

// Gives the first matching voice's clip, enough for these tests because they expect at most one
// one-shot per channel. Empty when there is none.
std::string VoiceClip(const AudioSource* source) {
    for (const auto& voice : engine::AudioDevice::Get().Voices()) {
        if (voice.owner == source && voice.clip) return voice.clip->Name();
    }
    return {};
}

std::string ClipName(const AudioSource* source) { return source->Clip() ? source->Clip()->Name() : ""; }

/// A stored setting: absent, an integer, or a string.
using Stored = std::variant<std::monostate, int, std::string>;

// Swaps the process-wide preference store for one in a temporary folder and puts the old one back
// afterwards, so the tests neither read nor change real settings.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override { previousStore = engine::Prefs::Install(&store); }
    void TearDown() override {
        // A test may have pointed the capture at a string in its own body, which is gone by now,
        // so the pointer has to be cleared before anything else is traced.
        engine::trace::SetCapture(nullptr);
        engine::Prefs::Install(previousStore);
    }
    // An absent setting matches neither branch, so the key is left unwritten.
    void Store(std::string_view key, const Stored& value) {
        if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
        if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
    }
    /// Builds the scene and runs its first frame (the manager's start).
    void Start(int channels = 3) {
        scene = BuildSoundScene(channels);
        engine.Frame(FRAME);
    }
    /// The stored value as the next launch would read it from disk.
    std::optional<int> OnDisk(std::string_view key) const {
        // A second store reads the same file afresh, so a value that sits just in the first
        // store's memory is not found.
        engine::KeyValueStore reread(store.File());
        if (!reread.Has(key)) return std::nullopt;
        return reread.GetInt(key, -1);
    }

    TempDir dir;
    // Declared after the folder and before the engine, so the engine is torn down first, then the
    // store, and the folder last.
    engine::KeyValueStore store{dir / "prefs.json"};
    engine::KeyValueStore* previousStore = nullptr;
    engine::Engine engine;
    SoundScene scene;
};

// Six stored forms for each switch make 36 pairs, which also shows that neither switch affects the
// other. A switch is on when its value is absent or the integer 1; 7, -1 and the text "1" all
// count as off. Start-up writes the result back in plain form, so a stored 7 becomes 0 on disk.
TEST_F(SoundManagerTest, StoredSwitchesAreReadAppliedAndWrittenBack) {
    struct Case {
        const char* what;
        Stored stored;
        bool on;
    };
    const Case cases[] = {
        {"absent", std::monostate{}, true},  {"1", 1, true}, {"0", 0, false}, {"7", 7, false}, {"-1", -1, false},
        {"a text", std::string("1"), false},
    };
    for (const Case& audio : cases) {
        for (const Case& vibration : cases) {
            SCOPED_TRACE(std::string("sound ") + audio.what + ", vibration " + vibration.what);
            // The previous pair was written back to this store; without the wipe the "absent" case
            // would find its value.
            store.DeleteAll();
            Store(SoundManager::USER_AUDIO_TOGGLE, audio.stored);
            Store(SoundManager::USER_VIBRATION_TOGGLE, vibration.stored);
            Start();
            EXPECT_EQ(scene.manager->IsAudioOn(), audio.on);
            EXPECT_EQ(scene.manager->IsViberationOn(), vibration.on);
            EXPECT_EQ(OnDisk(SoundManager::USER_AUDIO_TOGGLE), audio.on ? 1 : 0) << "written back and flushed";
            EXPECT_EQ(OnDisk(SoundManager::USER_VIBRATION_TOGGLE), vibration.on ? 1 : 0);
            EXPECT_EQ(scene.soundBtn[0]->ActiveSelf(), audio.on);
            EXPECT_EQ(scene.soundBtn[1]->ActiveSelf(), !audio.on);
            EXPECT_EQ(scene.hapticBtn[0]->ActiveSelf(), vibration.on);
            EXPECT_EQ(scene.hapticBtn[1]->ActiveSelf(), !vibration.on);
            EXPECT_EQ(scene.music->Mute(), !audio.on) << "silent start mutes the music";
            // The manager has to be gone before the next round builds another scene, and the frame
            // lets the destruction take effect.
            engine::Destroy(&scene.manager->Object());
            engine.Frame(FRAME);
        }
    }
}

// No frame runs between a switch and the disk check, so the write can't be left to a later update.
// In each button pair, index 0 shows the on state and index 1 the off state.
TEST_F(SoundManagerTest, TheButtonsSwitchAndEveryChangeIsOnDiskAtOnce) {
    Start();
    scene.manager->ToggleAudio(false);
    EXPECT_EQ(OnDisk(SoundManager::USER_AUDIO_TOGGLE), 0);
    EXPECT_TRUE(scene.music->Mute());
    EXPECT_FALSE(scene.soundBtn[0]->ActiveSelf());
    EXPECT_TRUE(scene.soundBtn[1]->ActiveSelf());
    scene.manager->ToggleVibration(false);
    EXPECT_EQ(OnDisk(SoundManager::USER_VIBRATION_TOGGLE), 0);
    EXPECT_TRUE(scene.hapticBtn[1]->ActiveSelf());
    scene.manager->ToggleAudio(true);
    scene.manager->ToggleVibration(true);
    EXPECT_EQ(OnDisk(SoundManager::USER_AUDIO_TOGGLE), 1);
    EXPECT_EQ(OnDisk(SoundManager::USER_VIBRATION_TOGGLE), 1);
    EXPECT_FALSE(scene.music->Mute());
    EXPECT_TRUE(scene.hapticBtn[0]->ActiveSelf());
}

TEST_F(SoundManagerTest, EffectsTakeTheFirstIdleChannelElseChannelZeroIsCutOff) {
    Start();
    auto* m = scene.manager;
    m->Play(ToneClip("a", 5), 0);
    m->Play(ToneClip("b", 5), 0);
    EXPECT_EQ(ClipName(scene.effects[0]), "a");
    EXPECT_EQ(ClipName(scene.effects[1]), "b");
    EXPECT_FALSE(scene.effects[2]->IsPlaying());

    // Channel 0 is idle again while channel 2 has never been used. The search starts from the
    // front each time, so "c" lands on 0 and "d" then takes 2.
    scene.effects[0]->Stop();
    m->Play(ToneClip("c", 5), 0);
    EXPECT_EQ(ClipName(scene.effects[0]), "c") << "the first idle channel, even before a never-used one";
    m->Play(ToneClip("d", 5), 0);
    EXPECT_EQ(ClipName(scene.effects[2]), "d");

    m->Play(ToneClip("e", 5), 0);  // every channel busy
    EXPECT_EQ(ClipName(scene.effects[0]), "e");
    EXPECT_TRUE(scene.effects[0]->IsPlaying());
    EXPECT_LT(scene.effects[0]->Time(), 0.05f) << "channel 0 starts over with the new effect";
    EXPECT_EQ(ClipName(scene.effects[1]), "b");
    EXPECT_EQ(ClipName(scene.effects[2]), "d");
    EXPECT_TRUE(scene.effects[1]->IsPlaying() && scene.effects[2]->IsPlaying()) << "the others keep playing";
    EXPECT_FALSE(scene.separated->IsPlaying()) << "the protected channel is not part of the pool";

    // A channel gone with its object, or switched off, is passed over.
    engine::Destroy(&scene.effects[0]->Object());
    // Channel 0 is destroyed and channel 1 switched off, which leaves channel 2. It takes "f" when
    // idle, and once busy it is also the one cut off for "g", since the fallback is the first
    // usable channel and not a fixed index.
    scene.effects[1]->Object().SetActive(false);
    engine.Frame(FRAME);
    scene.effects[2]->Stop();
    m->Play(ToneClip("f", 5), 0);
    EXPECT_EQ(ClipName(scene.effects[2]), "f");
    m->Play(ToneClip("g", 5), 0);
    EXPECT_EQ(ClipName(scene.effects[2]), "g") << "the first live channel is the one cut off";
}

// Volume 0 does not mean silence: it selects the channel's own playback, while a volume above 0
// plays a one-shot at that level.
TEST_F(SoundManagerTest, AVolumePlaysAOneShotAndZeroPlaysTheChannelItself) {
    Start();
    auto* m = scene.manager;
    m->Play(ToneClip("tick", 5), 0.8f);
    EXPECT_EQ(ClipName(scene.effects[0]), "tick") << "the clip is set either way";
    EXPECT_EQ(VoiceClip(scene.effects[0]), "tick");
    EXPECT_EQ(scene.effects[0]->Time(), 0) << "the channel's own playback is not started";
    // "coin" lands on channel 1 because the one-shot "tick" still occupies channel 0, although
    // that channel's own playback never began.
    m->Play(ToneClip("coin", 5), 0);
    EXPECT_EQ(VoicesOf(scene.effects[1]), 0);
    EXPECT_TRUE(scene.effects[1]->IsPlaying());

    // A one-shot keeps its channel busy; when the pool is full, channel 0's one-shot is cut.
    m->Play(ToneClip("x", 5), 0);
    m->Play(ToneClip("purchase", 5), 1);
    EXPECT_EQ(VoiceClip(scene.effects[0]), "purchase");
    // One voice and not two: "tick" was stopped before "purchase" began, so the sounds are not
    // layered.
    EXPECT_EQ(VoicesOf(scene.effects[0]), 1);
}

TEST_F(SoundManagerTest, TheProtectedChannelRestartsItselfAndLeavesThePoolAlone) {
    Start();
    auto* m = scene.manager;
    auto block = ToneClip("JUMPING_BLOCK", 5);
    m->PlayProtected(block, 0);
    // The clip has to move well past 0.05 s first, or the restart checked below couldn't be told
    // from playback that simply went on.
    RunFor(engine, 0.2);
    ASSERT_GT(scene.separated->Time(), 0.1f);
    m->PlayProtected(block, 0);
    EXPECT_TRUE(scene.separated->IsPlaying());
    EXPECT_LT(scene.separated->Time(), 0.05f) << "restarted from the beginning";
    for (auto* effect : scene.effects) EXPECT_FALSE(effect->IsPlaying());

    m->PlayProtected(block, 1);
    m->PlayProtected(block, 1);
    EXPECT_EQ(VoicesOf(scene.separated), 1) << "a one-shot on it is cut off by the next, too";
    // Switching from ordinary playback to a one-shot must stop the former, or both would sound
    // together on this channel.
    EXPECT_FALSE(scene.separated->Time() > 0) << "and the own playback was stopped";
}

TEST_F(SoundManagerTest, SoundOffLetsAPlayingEffectFinishAndRefusesNewOnes) {
    Start();
    auto* m = scene.manager;
    std::string trace;
    engine::trace::SetCapture(&trace);
    // Long enough to outlast a loaded machine between playing and switching off, short enough
    // to finish well within the wait below.
    m->Play(ToneClip("COIN_0", 0.8), 0);
    EXPECT_NE(trace.find(R"("ev":"sound")"), std::string::npos);
    EXPECT_NE(trace.find(R"("clip":"COIN_0")"), std::string::npos);
    m->ToggleAudio(false);
    EXPECT_TRUE(scene.effects[0]->IsPlaying()) << "switching off does not stop it";
    // Removes the record of COIN_0, so a sound event found later can come just from the calls made
    // with sound off.
    trace.clear();
    m->Play(ToneClip("COIN_1", 5), 0);
    m->Play(ToneClip("COIN_2", 5), 1);
    m->PlayProtected(ToneClip("JUMPING_BLOCK", 5), 0);
    m->PlayMusic(ToneClip("BGM", 5), 0);
    // Starts at 1 because channel 0 is still playing COIN_0, which is allowed to finish.
    for (size_t i = 1; i < scene.effects.size(); ++i) EXPECT_FALSE(scene.effects[i]->IsPlaying());
    EXPECT_FALSE(scene.separated->IsPlaying());
    EXPECT_FALSE(scene.music->IsPlaying());
    EXPECT_EQ(trace.find(R"("ev":"sound")"), std::string::npos) << "nothing refused is reported as played";
    EXPECT_TRUE(RunUntil(engine, [&] { return !scene.effects[0]->IsPlaying(); })) << "it finishes by itself";
    EXPECT_EQ(ClipName(scene.effects[0]), "COIN_0");
}

// For music, volume 0 means "keep the current volume" and a null clip means "keep the current
// clip". The first call leaves 0.4 in place; the second keeps BGM and raises it to 0.7.
TEST_F(SoundManagerTest, MusicKeepsItsClipOrVolumeWhenGivenNone) {
    Start();
    auto* m = scene.manager;
    scene.music->SetVolume(0.4f);
    m->PlayMusic(ToneClip("BGM", 5), 0);
    EXPECT_TRUE(scene.music->IsPlaying());
    EXPECT_EQ(scene.music->Volume(), 0.4f);
    m->PlayMusic(nullptr, 0.7f);
    EXPECT_EQ(ClipName(scene.music), "BGM");
    EXPECT_EQ(scene.music->Volume(), 0.7f);
    EXPECT_TRUE(scene.music->IsPlaying());
}

TEST_F(SoundManagerTest, PitchIsDrawnWithinTheRangeFromTheCosmeticStream) {
    // With a single channel, all 300 plays land on effects[0], first as the idle channel and then
    // as the one cut off, so its pitch is the one just drawn.
    Start(1);
    auto* m = scene.manager;
    auto clip = ToneClip("JUMP_0", 5);
    engine::random::SeedAll(11);
    // Draws from a copy of the gameplay stream, which reveals its next number without using it up.
    // If a sound had drawn from that stream, the comparison after the loop would differ.
    const uint32_t gameplayNext = engine::Rng(engine::random::Gameplay()).NextU32();
    float low = 2, high = 0;
    std::vector<float> first;
    for (int i = 0; i < 300; ++i) {
        m->Play(clip, 0);
        float p = scene.effects[0]->Pitch();
        ASSERT_GE(p, 0.95f);
        ASSERT_LE(p, 1.05f);
        low = std::min(low, p);
        high = std::max(high, p);
        if (i < 5) first.push_back(p);
    }
    // The range is 0.1 wide, so these two checks ask for a draw in its lowest and its highest
    // tenth. A fixed or much narrower pitch would pass the bounds above and fail here.
    EXPECT_LT(low, 0.96f);
    EXPECT_GT(high, 1.04f);
    EXPECT_EQ(engine::random::Gameplay().NextU32(), gameplayNext) << "sounds never move the course's draws";

    engine::random::SeedAll(11);
    for (float expected : first) {
        m->Play(clip, 0);
        EXPECT_EQ(scene.effects[0]->Pitch(), expected) << "a seeded run repeats its pitches";
    }
    // With both ends equal the draw has one possible result, which shows that the range is read at
    // play time and applies to the protected channel too.
    m->LowPitchRange = m->HighPitchRange = 1.2f;
    m->PlayProtected(clip, 0);
    EXPECT_EQ(scene.separated->Pitch(), 1.2f);
}

TEST_F(SoundManagerTest, VibrationBuzzesOnlyWhileItsSwitchIsOn) {
    moonhop::FakeVibrator vibrator;
    Start();
    // How every caller buzzes: check the switch, then a short (or a strong) buzz.
    auto buzz = [&](bool strong) {
        if (SoundManager::Instance()->IsViberationOn()) moonhop::Utilities::Vibrate(strong);
    };
    buzz(false);
    buzz(true);
    // 20 comes from the short buzz and 100 from the strong one, in call order.
    EXPECT_EQ(vibrator.calls, (std::vector<long>{20, 100}));
    scene.manager->ToggleVibration(false);
    buzz(false);
    EXPECT_EQ(vibrator.calls.size(), 2u) << "no buzz with vibration off";
}

}  // namespace
