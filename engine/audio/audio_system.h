#pragma once

namespace engine::audio_system {

// Internal to engine/audio: while any source has a channel, a per-frame hook of the current
// engine returns finished one-shot voices to the pool.
void SourceAdded();
void SourceRemoved();

/// The app going to (true) or coming back from the background: the audio output is paused
/// meanwhile, including a device opened only later.
void SetAppInBackground(bool inBackground);
bool AppInBackground();

}  // namespace engine::audio_system
