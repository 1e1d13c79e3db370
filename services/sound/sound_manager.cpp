/*
 * Chooses a channel for each sound and keeps the two player switches in step with their buttons
 * and stored keys. Effects go through `Play` to the pool or through `PlayProtected` to a channel
 * of their own, and both finish in `PlayOn`. The private `Apply` methods change a switch without
 * saving; the public toggles save after each change, while `OnStart` applies both and saves once.
 */
#include "services/sound/sound_manager.h"

#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/storage/key_value_store.h"

namespace moonhop {

void SoundManager::OnStart() {
    // A second instance must not touch the stored settings or the buttons.
    if (IsDuplicate()) return;
    // Both switches are shown and stored, with one write of the settings at most.
    ApplyAudio(ReadSwitch(USER_AUDIO_TOGGLE));
    ApplyVibration(ReadSwitch(USER_VIBRATION_TOGGLE));
    engine::Prefs::Save();
}

bool SoundManager::ReadSwitch(std::string_view key) {
    return !engine::Prefs::HasKey(key) || engine::Prefs::GetInt(key) == 1;
}

float SoundManager::DrawPitch() const { return engine::random::Cosmetic().Range(LowPitchRange, HighPitchRange); }

engine::AudioSource* SoundManager::ChooseEffectSource() {
    engine::AudioSource* first = nullptr;
    for (const auto& ref : EffectSources) {
        engine::AudioSource* source = ref.Get();
        // A channel destroyed or switched off with its object cannot sound: it is skipped.
        if (!source || !source->IsActiveAndEnabled()) continue;
        if (!source->IsPlaying()) return source;
        // Remembered only as a fallback, since a later idle channel still wins. With channel 0
        // disabled and 1 and 2 busy, channel 1 is the one stopped.
        if (!first) first = source;
    }
    // Every channel busy: the lowest-indexed one is cut off, not the oldest sound.
    if (first) first->Stop();
    return first;
}

void SoundManager::PlayOn(engine::AudioSource& source, const engine::AudioClipPtr& clip, float pitch, float volume) {
    source.SetClip(clip);
    source.SetPitch(pitch);
    // Exactly 0 is a marker for the channel's own volume, not a request for silence.
    if (volume != 0) {
        source.PlayOneShot(clip, volume);
    } else {
        source.Play();
    }
    engine::trace::Emit("sound", {{"clip", clip->Name()}});
}

void SoundManager::Play(const engine::AudioClipPtr& clip, float volume) {
    if (!isAudioOn || !clip) return;
    // Drawn before a channel is sought, so the cosmetic stream advances even when no channel is
    // usable; `PlayProtected` draws only once it has its channel.
    const float pitch = DrawPitch();
    if (engine::AudioSource* source = ChooseEffectSource()) PlayOn(*source, clip, pitch, volume);
}

void SoundManager::PlayProtected(const engine::AudioClipPtr& clip, float volume) {
    if (!isAudioOn || !clip) return;
    engine::AudioSource* source = SeparatedSources.Get();
    if (!source) return;
    if (source->IsPlaying()) source->Stop();
    PlayOn(*source, clip, DrawPitch(), volume);
}

void SoundManager::PlayMusic(const engine::AudioClipPtr& clip, float volume) {
    // A call made while sound is off is dropped whole, clip and volume included. Switching sound
    // on later only unmutes the channel.
    if (!isAudioOn) return;
    engine::AudioSource* source = MusicSource.Get();
    if (!source) return;
    if (clip) source->SetClip(clip);
    if (volume != 0) source->SetVolume(volume);
    source->Play();
}

void SoundManager::ShowPair(const std::array<engine::Ref<engine::GameObject>, 2>& pair, bool on) {
    // Each half is handled separately, so a scene may leave out either button.
    if (engine::GameObject* shownWhileOn = pair[0].Get()) shownWhileOn->SetActive(on);
    if (engine::GameObject* shownWhileOff = pair[1].Get()) shownWhileOff->SetActive(!on);
}

void SoundManager::ToggleAudio(bool toggle) {
    ApplyAudio(toggle);
    engine::Prefs::Save();
}

void SoundManager::ToggleVibration(bool toggle) {
    ApplyVibration(toggle);
    engine::Prefs::Save();
}

void SoundManager::ApplyAudio(bool toggle) {
    isAudioOn = toggle;
    ShowPair(toggleSoundBtn, toggle);
    engine::Prefs::SetInt(USER_AUDIO_TOGGLE, toggle ? 1 : 0);
    // Effects already sounding finish; only the music goes quiet and new effects are refused.
    if (engine::AudioSource* music = MusicSource.Get()) music->SetMute(!toggle);
}

void SoundManager::ApplyVibration(bool toggle) {
    isViberationOn = toggle;
    ShowPair(toggleHapticBtn, toggle);
    engine::Prefs::SetInt(USER_VIBRATION_TOGGLE, toggle ? 1 : 0);
}

}  // namespace moonhop
