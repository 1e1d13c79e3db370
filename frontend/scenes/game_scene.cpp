#include "frontend/scenes/game_scene.h"

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render/blur_effect.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_builder.h"
#include "frontend/scenes/game_layout.h"
#include "frontend/scenes/scenes.h"
#include "frontend/screens/screens.h"
#include "frontend/ui_shell/ui_manager.h"
#include "game/game_manager/game_manager.h"
#include "game/progress_file.h"
#include "game/skin_data_asset.h"
#include "game/stage/pattern_template.h"
#include "playfield/builders/course_pieces.h"
#include "playfield/frog/frog.h"
#include "playfield/frog/frog_builder.h"
#include "playfield/pools/object_pool_manager.h"
#include "progression/achievements/achievement_tracker.h"
#include "progression/daily_missions/daily_mission_manager.h"
#include "services/ads/external_functions.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "services/sound/sound_manager.h"
#include "services/sound/sound_type.h"

namespace moonhop {

namespace {
using engine::GameObject;

std::vector<engine::AudioClipPtr> LoadClips(const std::filesystem::path& folder) {
    std::vector<engine::AudioClipPtr> clips;
    for (int i = 0; i < SOUND_TYPE_COUNT; ++i) {
        clips.push_back(engine::AudioClip::FromFile(folder / (std::string(SoundTypeName(static_cast<SoundType>(i))) + ".wav")));
    }
    return clips;
}

void BuildSoundManager(const std::vector<engine::AudioClipPtr>& clips) {
    auto& root = GameObject::Create("SoundManager");
    auto& sound = root.AddComponent<SoundManager>();
    for (int i = 0; i < layout::EFFECT_CHANNELS; ++i) {
        sound.EffectSources.emplace_back(&GameObject::Create("Effect" + std::to_string(i), &root).AddComponent<engine::AudioSource>());
    }
    sound.SeparatedSources.Reset(&GameObject::Create("Protected", &root).AddComponent<engine::AudioSource>());
    auto& music = GameObject::Create("Music", &root).AddComponent<engine::AudioSource>();
    music.SetClip(clips[static_cast<size_t>(SoundType::BGM)]);
    music.SetLoop(true);
    music.SetVolume(0.6f);
    sound.MusicSource.Reset(&music);
}

void BuildServices() {
    GameObject::Create("ExternalFunctions").AddComponent<ExternalFunctions>();
    GameObject::Create("SDKManager_Zarvo").AddComponent<SDKManager_Zarvo>();
    GameObject::Create("CrossPlatformManager").AddComponent<CrossPlatformManager>();
    GameObject::Create("DailyMissionManager").AddComponent<DailyMissionManager>();
    GameObject::Create("AchievementTracker").AddComponent<AchievementTracker>();
}

/// The pools of every short-lived play-field object; other builders append their templates
/// before the first frame, when the pools are made.
ObjectPoolManager& BuildPools() {
    auto& pools = GameObject::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    pools.poolList = CourseEffectTemplates();
    return pools;
}

void BuildPlayer(GameManager& gm, ObjectPoolManager& pools) {
    Frog& frog = BuildFrog(gm.playObj.Get());
    gm.frog = &frog;
    for (auto& trail : SpecialTrailTemplates()) pools.poolList.push_back(std::move(trail));
}

void BuildCourse(GameManager& gm) {
    auto& play = GameObject::Create("PlayField");
    gm.playObj.Reset(&play);
    for (int i = 0; i < layout::SLOT_COUNT; ++i) {
        auto& slot = GameObject::Create("PatternLayout" + std::to_string(i), &play);
        slot.transform().SetLocalPosition({0, layout::FIRST_SLOT_Y + layout::SLOT_HEIGHT * static_cast<float>(i)});
        gm.patternLayout.emplace_back(&slot);
    }
    gm.goalLine.Reset(&GameObject::Create("GoalLine", &play));
}
}  // namespace

void BuildGameScene(engine::Scene& /*scene*/) {
    const LaunchOptions& options = CurrentLaunchOptions();
    auto clips = LoadClips(std::filesystem::path(options.assetsDir) / "sound");
    BuildSoundManager(clips);
    BuildServices();
    auto& pools = BuildPools();

    auto& cameraObject = GameObject::Create("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = layout::CAMERA_HALF_HEIGHT;
    cameraObject.AddComponent<engine::AudioListener>();
    auto& blur = cameraObject.AddComponent<engine::BlurEffect>();
    blur.SetEnabled(false);

    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    auto& uiCanvas = engine::ui::CreateCanvas("UICanvas").Object();
    auto& overlay = engine::ui::CreateCanvas(UIManager::OVERLAY_CANVAS).Object();
    overlay.GetComponent<engine::Canvas>()->sortingOrder = 10;
    overlay.SetActive(false);
    uiCanvas.AddComponent<UIManager>();

    auto& gmObject = GameObject::Create("GameManager");
    auto& gm = gmObject.AddComponent<GameManager>();
    RegisterCoursePieces();  // the pattern loader needs every piece type's builder
    gm.loadPatternPool = LoadPatternPool;
    gm.loadSkinAsset = [](const std::string& name) { return LoadSkinDataAsset(name); };
    gm.progressFilePath = std::filesystem::path(options.dataDir) / PROGRESS_FILE_NAME;
    gm.soundEffects = clips;
    gm.blur.Reset(&blur);
    BuildCourse(gm);
    BuildPlayer(gm, pools);
    BuildScreens(gm, uiCanvas, overlay);
}

}  // namespace moonhop
