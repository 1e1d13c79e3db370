/*
 * Plays a source's own clip on a channel made when first needed, and its one-shots on voices
 * borrowed from the audio device. Settings are kept in fields, so they can change before a channel
 * exists; EnsureChannel applies them when it makes one, and later setters pass changes straight
 * on. One-shots are found by scanning the device's voices for this owner.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// A pitch of 0 or below would stall the channel; keep a tiny positive speed instead.
float SafePitch(float p) { return std::max(p, 0.01f); }
}  // namespace

// After the device has closed, the channel went with it.
bool AudioSource::HasLiveChannel() const { return channel && AudioDevice::IfOpen(); }

AudioSource::~AudioSource() { Release(); }

bool AudioSource::EnsureChannel() {
    if (channel) return true;
    AudioDevice& device = AudioDevice::Get();
    if (!device.Available()) return false;
    // Registered before the channel is made and only once, so a source that fails to get a channel
    // and tries again is not counted twice. Release takes the count back.
    if (!counted) {
        audio_system::SourceAdded();
        counted = true;
    }
    alGetError();
    alGenSources(1, &channel);
    if (alGetError() != AL_NO_ERROR) {
        channel = 0;
        log::Once("audio.nochannel", LogLevel::Warning, "audio: out of sound channels; some sources stay silent");
        return false;
    }
    alSourcei(channel, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(channel, AL_PITCH, SafePitch(pitch));
    alSourcef(channel, AL_GAIN, Gain(1));
    if (clip) alSourcei(channel, AL_BUFFER, static_cast<ALint>(clip->Buffer()));
    return true;
}

void AudioSource::SetClip(AudioClipPtr value) {
    if (value == clip) return;
    clip = std::move(value);
    if (!HasLiveChannel()) return;
    // OpenAL refuses to change the buffer of a playing source, so it has to stop first.
    alSourceStop(channel);
    alSourcei(channel, AL_BUFFER, clip ? static_cast<ALint>(clip->Buffer()) : 0);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetPitch(float value) {
    // Keeps the value as given, so Pitch() returns it unchanged; the lower limit applies on the
    // way to the device, where 0 becomes 0.01.
    pitch = value;
    ApplyPitch();
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (HasLiveChannel()) alSourcei(channel, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyGain();
}

void AudioSource::ApplyGain() {
    if (HasLiveChannel()) alSourcef(channel, AL_GAIN, Gain(1));
    AudioDevice* device = AudioDevice::IfOpen();
    if (!device) return;
    for (AudioVoice& voice : device->Voices()) {
        if (voice.owner == this) alSourcef(voice.source, AL_GAIN, Gain(voice.volumeScale));
    }
}

void AudioSource::ApplyPitch() {
    if (HasLiveChannel()) alSourcef(channel, AL_PITCH, SafePitch(pitch));
    AudioDevice* device = AudioDevice::IfOpen();
    if (!device) return;
    for (AudioVoice& voice : device->Voices()) {
        if (voice.owner == this) alSourcef(voice.source, AL_PITCH, SafePitch(pitch));
    }
}

void AudioSource::Play() {
    // Asking for the buffer decodes a file clip on first use; an id of 0 means there is nothing to
    // play.
    if (!IsActiveAndEnabled() || !clip || !clip->Buffer() || !EnsureChannel()) return;
    alSourceStop(channel);
    alSourceRewind(channel);
    alSourcePlay(channel);
}

// Needs the own channel although the sound goes to a voice: EnsureChannel registers the source,
// and IsPlaying gives up early without a channel.
void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled() || !oneShot || !oneShot->Buffer() || !EnsureChannel()) return;
    AudioVoice* voice = AudioDevice::Get().AcquireVoice(this);
    if (!voice) return;
    voice->clip = oneShot;
    voice->volumeScale = std::max(volumeScale, 0.0f);
    // A looping voice would never finish, and so would never return to the pool by itself.
    alSourcei(voice->source, AL_LOOPING, AL_FALSE);
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(oneShot->Buffer()));
    alSourcef(voice->source, AL_PITCH, SafePitch(pitch));
    alSourcef(voice->source, AL_GAIN, Gain(voice->volumeScale));
    alSourcePlay(voice->source);
}

void AudioSource::Stop() {
    AudioDevice* device = AudioDevice::IfOpen();
    if (!device) return;
    if (channel) alSourceStop(channel);
    for (AudioVoice& voice : device->Voices()) {
        if (voice.owner == this) device->ReleaseVoice(voice);
    }
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = AudioDevice::IfOpen();
    if (!device || !channel) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(channel, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
    for (const AudioVoice& voice : device->Voices()) {
        if (voice.owner == this && device->IsVoicePlaying(voice)) return true;
    }
    return false;
}

float AudioSource::Time() const {
    if (!channel || !AudioDevice::IfOpen()) return 0;
    ALfloat seconds = 0;
    alGetSourcef(channel, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

// An inactive object makes no sound.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

// Runs from OnDestroy and again from the destructor; the second pass finds the count returned and
// the channel at 0.
void AudioSource::Release() {
    if (counted) {
        audio_system::SourceRemoved();
        counted = false;
    }
    AudioDevice* device = AudioDevice::IfOpen();
    if (!device) {
        channel = 0;
        return;
    }
    // Also clears the owner of this source's voices, which would otherwise point to a destroyed
    // object.
    Stop();
    if (channel) {
        alSourcei(channel, AL_BUFFER, 0);
        alDeleteSources(1, &channel);
        channel = 0;
    }
}

}  // namespace engine
