#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {

namespace {
ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }
// alcDevicePauseSOFT and alcDeviceResumeSOFT, found at run time; spelled here rather than taken
// from alext.h, which not every OpenAL (a browser's, for one) ships.
using DevicePauseFunction = void (*)(ALCdevice*);
}  // namespace

AudioDevice& AudioDevice::Get() {
    static AudioDevice instance;
    return instance;
}

AudioDevice* AudioDevice::IfOpen() { return openInstance; }

void AudioDevice::PlayToNoOne() { noOutput = true; }

AudioDevice::AudioDevice() { Open(); }

AudioDevice::~AudioDevice() { Shutdown(); }

void AudioDevice::Open() {
    if (noOutput) return;
    // Our own line says what happened; the library's error lines would only repeat it
    // (ALSOFT_LOGLEVEL set by hand still shows them).
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // A machine with no sound card has no default device, and OpenAL does not fall back
    // by itself: the run goes on silent rather than failing.
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        log::Once("audio.nodevice", LogLevel::Warning, "audio: no sound device could be opened; the game runs silent");
        return;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        log::Once("audio.nodevice", LogLevel::Warning,
                  "audio: the sound device could not be started; the game runs silent");
        return;
    }
    device = dev;
    context = ctx;
    available = true;
    openInstance = this;
    for (AudioVoice& voice : voices) {
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() == AL_NO_ERROR) voice.source = id;
    }
    if (alcIsExtensionPresent(dev, "ALC_SOFT_pause_device")) {
        pauseDevice = alcGetProcAddress(dev, "alcDevicePauseSOFT");
        resumeDevice = alcGetProcAddress(dev, "alcDeviceResumeSOFT");
    }
    ApplyMasterGain();
    // A device first opened while the app is away stays quiet until it comes back.
    if (audio_system::AppInBackground()) SetPaused(true);
}

void AudioDevice::SetPaused(bool pause) {
    if (pause == paused) return;
    paused = pause;
    if (!available) return;
    if (pauseDevice && resumeDevice) {
        reinterpret_cast<DevicePauseFunction>(paused ? pauseDevice : resumeDevice)(AsDevice(device));
    } else {
        ApplyMasterGain();
    }
}

void AudioDevice::Shutdown() {
    if (!available) return;
    for (AudioVoice& voice : voices) {
        ReleaseVoice(voice);
        if (voice.source) alDeleteSources(1, &voice.source);
        voice.source = 0;
    }
    available = false;
    openInstance = nullptr;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context));
    alcCloseDevice(AsDevice(device));
    context = nullptr;
    device = nullptr;
}

void AudioDevice::ListenerAdded() {
    ++listenersOff;
    ApplyMasterGain();
}

void AudioDevice::ListenerRemoved(bool wasOn) {
    --(wasOn ? listenersOn : listenersOff);
    ApplyMasterGain();
}

void AudioDevice::ListenerSwitched(bool on) {
    if (on) {
        --listenersOff;
        ++listenersOn;
    } else {
        --listenersOn;
        ++listenersOff;
    }
    ApplyMasterGain();
}

void AudioDevice::ApplyMasterGain() {
    // A scene with no listener at all (tools, tests) still sounds; one switched off silences all.
    masterGain = (listenersOn > 0 || listenersOff == 0) ? 1.0f : 0.0f;
    // Without a device pause, silence stands in for one while the app is in the background.
    const bool silenced = paused && !(pauseDevice && resumeDevice);
    if (available) alListenerf(AL_GAIN, silenced ? 0.0f : masterGain);
}

AudioVoice* AudioDevice::AcquireVoice(const AudioSource* owner) {
    if (!available) return nullptr;
    AudioVoice* chosen = nullptr;
    for (AudioVoice& voice : voices) {
        if (!voice.source) continue;
        if (voice.owner && IsVoicePlaying(voice)) {
            if (!chosen || (chosen->owner && voice.startedAt < chosen->startedAt)) chosen = &voice;
            continue;
        }
        chosen = &voice;
        break;
    }
    if (!chosen) return nullptr;
    ReleaseVoice(*chosen);
    chosen->owner = owner;
    chosen->startedAt = ++playCounter;
    return chosen;
}

void AudioDevice::ReleaseVoice(AudioVoice& voice) {
    if (voice.source && available) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);  // the clip's buffer may be freed after this
    }
    voice.owner = nullptr;
    voice.clip.reset();
    voice.volumeScale = 1;
}

void AudioDevice::ReleaseFinishedVoices() {
    for (AudioVoice& voice : voices) {
        if (voice.owner && !IsVoicePlaying(voice)) ReleaseVoice(voice);
    }
}

bool AudioDevice::IsVoicePlaying(const AudioVoice& voice) const {
    if (!available || !voice.source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace engine
