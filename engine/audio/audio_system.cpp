/*
 * Counts sources holding a channel: the first one in hooks voice cleanup into the current engine's
 * events phase, and the last one out unhooks it. The app's background state is kept separately and
 * forwarded to an open device.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"

namespace engine::audio_system {

namespace {
int liveSources = 0;
Engine* hookEngine = nullptr;
int hookId = 0;
bool appInBackground = false;

void ReleaseFinished() {
    if (AudioDevice* device = AudioDevice::IfOpen()) device->ReleaseFinishedVoices();
}
}  // namespace

void SourceAdded() {
    if (liveSources++ > 0 || !Engine::HasCurrent()) return;
    hookEngine = &Engine::Current();
    hookId = hookEngine->AddHook(Phase::Events, ReleaseFinished);
}

void SourceRemoved() {
    // A surplus call at zero is ignored, so the count cannot go negative.
    if (liveSources <= 0 || --liveSources > 0) return;
    // The engine that holds the hook may already be gone (a test's engine, torn down).
    if (hookEngine && Engine::HasCurrent() && &Engine::Current() == hookEngine) hookEngine->RemoveHook(hookId);
    hookEngine = nullptr;
    hookId = 0;
}

void SetAppInBackground(bool inBackground) {
    appInBackground = inBackground;
    if (AudioDevice* device = AudioDevice::IfOpen()) device->SetPaused(inBackground);
}

bool AppInBackground() { return appInBackground; }

}  // namespace engine::audio_system
