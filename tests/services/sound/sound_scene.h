#pragma once
// A sound manager set up the way a scene does it: effect channels, the protected and the
// music channel as children, and the two button pairs.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "services/sound/sound_manager.h"
#include "tests/engine/audio/wave_capture.h"

namespace moonhop::testing {

struct SoundScene {
    SoundManager* manager = nullptr;
    std::vector<engine::AudioSource*> effects;
    engine::AudioSource* separated = nullptr;
    engine::AudioSource* music = nullptr;
    std::array<engine::GameObject*, 2> soundBtn{};
    std::array<engine::GameObject*, 2> hapticBtn{};
};

inline engine::AudioSource& AddChannel(engine::GameObject& parent, const std::string& name) {
    return engine::GameObject::Create(name, &parent).AddComponent<engine::AudioSource>();
}

/// Builds the manager's object; its start (reading the switches) runs on the next frame.
inline SoundScene BuildSoundScene(int effectChannels = 3) {
    SoundScene s;
    auto& root = engine::GameObject::Create("SoundManager");
    s.manager = &root.AddComponent<SoundManager>();
    for (int i = 0; i < effectChannels; ++i) {
        s.effects.push_back(&AddChannel(root, "effect" + std::to_string(i)));
        s.manager->EffectSources.emplace_back(s.effects.back());
    }
    s.separated = &AddChannel(root, "separated");
    s.music = &AddChannel(root, "music");
    s.manager->SeparatedSources = s.separated;
    s.manager->MusicSource = s.music;
    for (int i = 0; i < 2; ++i) {
        s.soundBtn[static_cast<size_t>(i)] = &engine::GameObject::Create("soundBtn" + std::to_string(i), &root);
        s.hapticBtn[static_cast<size_t>(i)] = &engine::GameObject::Create("hapticBtn" + std::to_string(i), &root);
        s.manager->toggleSoundBtn[static_cast<size_t>(i)] = s.soundBtn[static_cast<size_t>(i)];
        s.manager->toggleHapticBtn[static_cast<size_t>(i)] = s.hapticBtn[static_cast<size_t>(i)];
    }
    return s;
}

inline engine::AudioClipPtr ToneClip(const std::string& name, double seconds, double hz = 440) {
    return engine::AudioClip::FromBytes(name, MakeToneWav(44100, 1, seconds, hz));
}

}  // namespace moonhop::testing
