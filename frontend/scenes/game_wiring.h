#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "frontend/screens/screens.h"
#include "frontend/tutorial/tutorial_builder.h"
#include "game/game_manager/game_manager.h"
#include "playfield/ambient/ambient_builder.h"
#include "playfield/background/camera_rig.h"

namespace engine {
class BlurEffect;
class GameObject;
}  // namespace engine

namespace moonhop {

class Fader;
class Frog;
class Moon;
class ScreenDirector;
class ToggleObjects;

/// The course's frame: the play field's root, its pattern slots (0 lowest) and the goal line.
struct Course {
    engine::GameObject* playField = nullptr;
    std::vector<engine::GameObject*> slots;
    engine::GameObject* goalLine = nullptr;
};

/// Everything the game scene built that the game manager drives, gathered by the builders
/// and handed over in one place.
struct BuiltScene {
    // content and progress
    std::vector<engine::AudioClipPtr> soundEffects;  // by SoundType
    std::filesystem::path progressFilePath;
    PatternPoolLoader loadPatternPool;
    std::function<std::optional<SkinData>(const std::string& name)> loadSkinAsset;
    std::function<void()> showRoulette;
    // play field
    Course course;
    Frog* frog = nullptr;
    CameraRig camera;
    engine::BlurEffect* blur = nullptr;  // on the game camera
    Moon* moon = nullptr;
    engine::GameObject* dieParticle = nullptr;  // the splash where the frog falls
    ToggleObjects* startingPoint = nullptr;
    Ambient ambient;
    // screens
    ScreenDirector* director = nullptr;  // owns what the screens are made of
    BuiltScreens screens;
    Fader* fader = nullptr;
    TutorialLayer tutorial;
};

/// Fills every scene reference of the game manager and of the screen director from what the
/// scene built: the one place they are assigned, so a reference is wired here or not at all.
void WireGameManager(GameManager& gm, const BuiltScene& built);

}  // namespace moonhop
