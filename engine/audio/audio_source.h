#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

/// A sound channel on an object: its own clip (volume, pitch, loop, mute) plus any number
/// of one-shots that play alongside it on borrowed voices and end by themselves.
/// While the run is silent, or the source is disabled or its object inactive, nothing plays
/// and IsPlaying stays false.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    /// A new clip stops the source's own playback (its one-shots go on).
    void SetClip(AudioClipPtr value);
    const AudioClipPtr& Clip() const { return clip; }
    /// 0..1; one-shots follow changes too.
    void SetVolume(float value);
    float Volume() const { return volume; }
    /// Playback speed and pitch together (1 = as recorded); one-shots follow changes too.
    void SetPitch(float value);
    float Pitch() const { return pitch; }
    void SetLoop(bool value);
    bool Loop() const { return loop; }
    /// A muted source goes on playing, unheard.
    void SetMute(bool value);
    bool Mute() const { return mute; }
    /// Starts the clip when the object first runs (music that starts with its scene).
    void SetPlayOnStart(bool value) { playOnStart = value; }

    /// (Re)starts the source's own clip from its beginning.
    void Play();
    /// Fire and forget: `oneShot` plays once at volume x `volumeScale` alongside anything
    /// else this source plays; starting it never cuts the source's own clip.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    /// Stops the own clip and every one-shot of this source.
    void Stop();
    /// True while the own clip or any of its one-shots is sounding.
    bool IsPlaying() const;
    /// How far the own clip has played, in seconds of the clip; 0 when stopped.
    float Time() const;

    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool EnsureChannel();
    bool HasLiveChannel() const;
    void ApplyGain();
    void ApplyPitch();
    void Release();
    float Gain(float scale) const { return mute ? 0.0f : volume * scale; }

    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnStart = false;
    unsigned int channel = 0;  // the device's source id for the own clip; 0 until first needed
    bool counted = false;      // holds a place in the per-frame clean-up
};

}  // namespace engine
