#pragma once

namespace engine::audio_system {

// Internal to engine/audio: while any source has a channel, a per-frame hook of the current
// engine returns finished one-shot voices to the pool.
void SourceAdded();
void SourceRemoved();

}  // namespace engine::audio_system
