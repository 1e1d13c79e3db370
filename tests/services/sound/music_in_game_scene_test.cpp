// The music on the real game scene, headless (the null output still plays in real time).
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "services/sound/sound_manager.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

using MusicInGameScene = GameSceneTest;

TEST_F(MusicInGameScene, TheLoopingTuneStartsWithTheSceneAndTheSoundSwitchOnlyMutesIt) {
    auto* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    engine::AudioSource* music = sound->MusicSource.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_EQ(music->Clip()->Name(), "BGM");
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->IsPlaying()) << "nobody has to start the music";
    EXPECT_FALSE(music->Mute());
    sound->ToggleAudio(false);
    Frames(2);
    EXPECT_TRUE(music->Mute());
    EXPECT_TRUE(music->IsPlaying()) << "switched off, the tune goes on unheard";
    sound->ToggleAudio(true);
    EXPECT_FALSE(music->Mute());
}

}  // namespace
}  // namespace moonhop::testing
