#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace moonhop {

/// Plays every sound effect, owns the music channel and keeps the player's sound and
/// vibration switches across launches. Effects are fire-and-forget: a free channel of the
/// pool is chosen and the pitch varies a little so repeats do not sound identical.
/// The channels, buttons and listener are scene set-up; the code reads them, never sets them.
class SoundManager : public engine::Singleton<SoundManager> {
public:
    static constexpr std::string_view USER_AUDIO_TOGGLE = "UserAudioToggle";
    static constexpr std::string_view USER_VIBRATION_TOGGLE = "UserVibrationToggle";

    /// The pool of effect channels; when every one is busy, channel 0 is the one cut off.
    std::vector<engine::Ref<engine::AudioSource>> EffectSources;
    /// The protected channel: its effects are never cut by the pool and restart themselves.
    engine::Ref<engine::AudioSource> SeparatedSources;
    engine::Ref<engine::AudioSource> MusicSource;
    float LowPitchRange = 0.95f;
    float HighPitchRange = 1.05f;
    /// Element 0 is shown while the switch is on, element 1 while it is off.
    std::array<engine::Ref<engine::GameObject>, 2> toggleSoundBtn;
    std::array<engine::Ref<engine::GameObject>, 2> toggleHapticBtn;
    /// The scene's listener, switched off while an advertisement plays.
    engine::Ref<engine::AudioListener> audioListener;

    bool IsAudioOn() const { return isAudioOn; }
    /// Every caller that vibrates checks this first.
    bool IsViberationOn() const { return isViberationOn; }

    /// An effect on the pool; `volume` 0 plays at the channel's own volume, anything else
    /// as a one-shot scaled by it. Ignored while sound is off.
    void Play(const engine::AudioClipPtr& clip, float volume);
    /// An effect on the protected channel, restarting it if it still plays.
    void PlayProtected(const engine::AudioClipPtr& clip, float volume);
    /// Starts the music; a null clip keeps the current one, a volume of 0 the current volume.
    void PlayMusic(const engine::AudioClipPtr& clip, float volume);

    /// The settings buttons and start-up: set the switch, its buttons and its stored key.
    void ToggleAudio(bool toggle);
    void ToggleVibration(bool toggle);

    /// Reads both stored switches (absent or 1 = on, anything else = off) and applies them.
    void OnStart() override;

private:
    float DrawPitch() const;
    /// The first idle channel, else channel 0 stopped; null when the pool is empty.
    engine::AudioSource* ChooseEffectSource();
    static void PlayOn(engine::AudioSource& source, const engine::AudioClipPtr& clip, float pitch, float volume);
    static void ShowPair(const std::array<engine::Ref<engine::GameObject>, 2>& pair, bool on);
    static bool ReadSwitch(std::string_view key);
    /// Shows and sets a switch without writing the settings.
    void ApplyAudio(bool toggle);
    void ApplyVibration(bool toggle);

    bool isAudioOn = true;
    bool isViberationOn = true;
};

}  // namespace moonhop
