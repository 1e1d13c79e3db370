/*
 * Reports a listener to the audio device, which counts a new one as off; the two flags keep
 * repeated calls from shifting its counts twice.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_device.h"

namespace engine {

void AudioListener::OnCreate() {
    AudioDevice::Get().ListenerAdded();
    counted = true;
}

void AudioListener::OnEnable() {
    if (!counted || on) return;
    on = true;
    AudioDevice::Get().ListenerSwitched(true);
}

void AudioListener::OnDisable() {
    if (!counted || !on) return;
    on = false;
    AudioDevice::Get().ListenerSwitched(false);
}

void AudioListener::OnDestroy() {
    if (!counted) return;
    counted = false;
    // Passes on before it is reset, so the right count drops.
    AudioDevice::Get().ListenerRemoved(on);
    on = false;
}

}  // namespace engine
