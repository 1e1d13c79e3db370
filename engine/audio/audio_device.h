#pragma once
#include <array>
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;
class AudioSource;

/// One fire-and-forget voice: an output channel borrowed by a source for a one-shot.
struct AudioVoice {
    unsigned int source = 0;                // the output channel's id; 0 when none could be made
    const AudioSource* owner = nullptr;     // null while the voice is free
    std::shared_ptr<const AudioClip> clip;  // keeps the samples alive while they are heard
    float volumeScale = 1;
    uint64_t startedAt = 0;  // play order, so the oldest one-shot is the one reused
};

/// The run's one audio output, opened on first use. With no usable device the run goes on
/// silent: every call still works, nothing is heard, and one log line says so.
class AudioDevice {
public:
    static constexpr int VOICE_COUNT = 32;

    static AudioDevice& Get();
    /// Before the first audio call: the run plays to no one, so no device is opened and no
    /// mixer started. Every call still works, as on a machine without a sound card, with no
    /// warning since nothing is missing.
    static void PlayToNoOne();
    /// The device when it is open, without opening one (for clean-up at any time).
    static AudioDevice* IfOpen();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// False when no device could be opened (or after Shutdown): the run is silent.
    bool Available() const { return available; }
    /// Closes the device; later calls are silent. Runs by itself at exit.
    void Shutdown();

    /// Listener bookkeeping: sound is heard unless a listener exists and none is switched on.
    void ListenerAdded();
    void ListenerRemoved(bool wasOn);
    void ListenerSwitched(bool on);
    /// The gain every sound is multiplied by: 0 while the listener is off.
    float MasterGain() const { return masterGain; }

    /// The app in the background: the output stops (the device itself where the platform can
    /// pause one, else silence) and starts again where it was on coming back. Kept while silent.
    void SetPaused(bool paused);
    bool Paused() const { return paused; }

    /// A free one-shot voice for `owner`; when all are busy the oldest one-shot is cut off.
    /// Null when the run is silent.
    AudioVoice* AcquireVoice(const AudioSource* owner);
    /// Stops the voice, detaches it from its source and clip and returns it to the pool.
    void ReleaseVoice(AudioVoice& voice);
    /// Returns every voice whose one-shot has ended to the pool (once per frame).
    void ReleaseFinishedVoices();
    std::array<AudioVoice, VOICE_COUNT>& Voices() { return voices; }
    bool IsVoicePlaying(const AudioVoice& voice) const;

private:
    AudioDevice();
    void Open();
    void ApplyMasterGain();

    static inline AudioDevice* openInstance = nullptr;
    static inline bool noOutput = false;
    void* device = nullptr;   // ALCdevice, kept opaque so no OpenAL header leaks out
    void* context = nullptr;  // ALCcontext
    bool available = false;
    int listenersOn = 0;
    int listenersOff = 0;
    float masterGain = 1;
    bool paused = false;
    void* pauseDevice = nullptr;  // the platform's device pause and resume, when it has them
    void* resumeDevice = nullptr;
    uint64_t playCounter = 0;
    std::array<AudioVoice, VOICE_COUNT> voices;
};

}  // namespace engine
