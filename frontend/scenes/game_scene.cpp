#include "frontend/scenes/game_scene.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/blur_effect.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_touch_receiver.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/autoplay/auto_player.h"
#include "frontend/autoplay/pattern_play_test.h"
#include "frontend/autoplay/state_hash.h"
#include "frontend/controls/play_controls.h"
#include "frontend/scenes/analytics_buttons.h"
#include "frontend/scenes/game_layout.h"
#include "frontend/scenes/game_wiring.h"
#include "frontend/scenes/scenes.h"
#include "frontend/screens/screen_builders.h"
#include "frontend/screens/screen_director.h"
#include "frontend/screens/screens.h"
#include "frontend/splash/menu_ready_probe.h"
#include "frontend/splash/publisher_bridge.h"
#include "frontend/tutorial/tutorial_builder.h"
#include "frontend/ui_shell/built_in_resources.h"
#include "frontend/ui_shell/daily_reward_popup.h"
#include "frontend/ui_shell/roulette_popup.h"
#include "frontend/ui_shell/ui_banner_panel.h"
#include "frontend/ui_shell/ui_manager.h"
#include "game/game_manager/game_manager.h"
#include "game/look/fader.h"
#include "game/look/toggle_objects.h"
#include "game/save/cloud_progress.h"
#include "game/save/progress_file.h"
#include "game/skins/skin_data_asset.h"
#include "game/stage/pattern_template.h"
#include "platform/canvas_order.h"
#include "playfield/ambient/ambient_builder.h"
#include "playfield/background/camera_rig.h"
#include "playfield/builders/course_pieces.h"
#include "playfield/camera/camera_follow.h"
#include "playfield/effects/coin_move_builder.h"
#include "playfield/effects/coin_move_effect.h"
#include "playfield/effects/death_effect_builder.h"
#include "playfield/frog/frog.h"
#include "playfield/frog/frog_builder.h"
#include "playfield/moon/moon.h"
#include "playfield/moon/moon_builder.h"
#include "playfield/pools/object_pool_manager.h"
#include "progression/achievements/achievement_tracker.h"
#include "progression/daily_missions/daily_mission_manager.h"
#include "progression/server_time/server_timer.h"
#include "services/ads/external_functions.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/on_button_clicked_zarvo.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "services/sound/sound_manager.h"
#include "services/sound/sound_type.h"

namespace moonhop {

namespace {
using engine::GameObject;

std::vector<engine::AudioClipPtr> LoadClips(const std::filesystem::path& folder) {
    std::vector<engine::AudioClipPtr> clips;
    for (int i = 0; i < SOUND_TYPE_COUNT; ++i) {
        clips.push_back(
            engine::AudioClip::FromFile(folder / (std::string(SoundTypeName(static_cast<SoundType>(i))) + ".wav")));
    }
    return clips;
}

void BuildSoundManager(const std::vector<engine::AudioClipPtr>& clips) {
    auto& root = GameObject::Create("SoundManager");
    auto& sound = root.AddComponent<SoundManager>();
    for (int i = 0; i < layout::EFFECT_CHANNELS; ++i) {
        sound.EffectSources.emplace_back(
            &GameObject::Create("Effect" + std::to_string(i), &root).AddComponent<engine::AudioSource>());
    }
    sound.SeparatedSources.Reset(&GameObject::Create("Protected", &root).AddComponent<engine::AudioSource>());
    auto& music = GameObject::Create("Music", &root).AddComponent<engine::AudioSource>();
    music.SetClip(clips[static_cast<size_t>(SoundType::BGM)]);
    music.SetLoop(true);
    music.SetVolume(0.6f);
    music.SetPlayOnStart(true);  // the tune starts with the scene; the sound switch only mutes it
    sound.MusicSource.Reset(&music);
}

constexpr const char* ACHIEVEMENT_TRACKER = "AchievementTracker";

struct Services {
    SDKManager_Zarvo& bridge;
    CrossPlatformManager& glue;
    DailyMissionManager& missions;
};

int CurrentStage() {
    auto* gm = GameManager::Instance();
    return gm ? gm->CurrStage() : 0;
}

Services BuildServices() {
    GameObject::Create("ExternalFunctions").AddComponent<ExternalFunctions>().port.currentStage = CurrentStage;
    // A game scene loaded without the splash still gets its bridge (asleep: no SDK calls).
    SDKManager_Zarvo& bridge = CreatePublisherBridge();
    auto& glue = GameObject::Create("CrossPlatformManager").AddComponent<CrossPlatformManager>();
    auto& missions = GameObject::Create("DailyMissionManager").AddComponent<DailyMissionManager>();
    missions.playBonusRewardEffect = UIManager::PlayBonusRewardEffect;
    BuiltInResources::Register({ACHIEVEMENT_TRACKER, [](GameObject& root) {
                                    auto& tracker = root.AddComponent<AchievementTracker>();
                                    if (auto* gm = GameManager::Instance()) tracker.ports = gm->Ports();
                                }});
    return {bridge, glue, missions};
}

/// What the publisher bridge decides at start-up, carried out on this scene's game manager.
void ConnectPublisherBridge(SDKManager_Zarvo& sdk) {
    sdk.port.currentStage = CurrentStage;
    sdk.port.loadLocalProgress = [] {
        if (auto* gm = GameManager::Instance()) gm->LoadPlayerData();
    };
    sdk.port.showDailyReward = [] { UIManager::ShowDailyReward(); };
    sdk.port.createAchievementTracker = [] {
        if (const engine::Template* source = BuiltInResources::Find(ACHIEVEMENT_TRACKER))
            engine::Instantiate(*source, nullptr);
    };
}

/// What the device glue does to this scene's game: saves on going to the background, pauses a
/// climb on coming back, takes the cloud copy at start-up and answers the back key; and the
/// screens' titles and the shop's header it moves for a tablet.
void ConnectDeviceGlue(CrossPlatformManager& glue, const ScreenDirector& director, const BuiltScreens& screens) {
    glue.port.requestServerTime = ServerTimer::UpdateServerTime;
    glue.port.savePlayerData = [] {
        if (auto* gm = GameManager::Instance()) gm->SavePlayerDataNow();
    };
    glue.port.pauseIfPlaying = [] {
        auto* gm = GameManager::Instance();
        if (gm && gm->_playerState == PlayerState::PLAYING && !gm->State().IsTutorialPause()) {
            gm->SetStateByIdx(static_cast<int>(PlayerState::PAUSING));
        }
    };
    glue.port.loadCloudProgress = [](const std::string& bytes) {
        auto* gm = GameManager::Instance();
        return gm && LoadCloudProgress(*gm, bytes);
    };
    glue.port.isAlertDisplayed = [] {
        return GameManager::Instance() && GameManager::Instance()->State().IsAlertDisplayed();
    };
    glue.port.hideAlert = [] {
        if (auto* gm = GameManager::Instance()) gm->HideAlert();
    };
    glue.port.isTutorialHolding = [] {
        return GameManager::Instance() && GameManager::Instance()->State().IsTutorialPause();
    };
    glue.port.isOnMainMenu = [] {
        auto* gm = GameManager::Instance();
        return gm && gm->_playerState == PlayerState::DEFAULT && gm->CurrUIState() == UIState::MAINMENU;
    };
    glue.port.showQuitPrompt = [] {
        if (auto* gm = GameManager::Instance()) gm->ShowScreenMessage(ScreenMessage::QUIT_PROMPT);
    };
    glue.m_Blurs = {director.blur, director.UIcamBlur};
    // Handed over as built, an empty one too: the glue names it among its unset references.
    for (const auto& [name, button] : screens.BackKeyButtons())
        glue.cancelOrPauseButtons.push_back({name, engine::Ref<engine::Button>(button)});
    auto rectOf = [](engine::Button* button) {
        return engine::Ref<engine::RectTransform>(button ? button->GetComponent<engine::RectTransform>() : nullptr);
    };
    // The lobby's bottom row rises above the banner.
    glue.bottomUIs = {rectOf(screens.mainMenu.optionsButton), rectOf(screens.mainMenu.skinsButton)};
    glue.achievementsUIs = {rectOf(screens.mainMenu.achievementButton)};
    glue.missionUIs = {rectOf(screens.mainMenu.dailyMissionButton)};
    glue.optionCategoryName.Reset(screens.options.title);
    glue.shopCategoryName.Reset(screens.skin.title);
    glue.skinCategoryName.Reset(screens.skin.skinName);
    glue.skinProgressBar.Reset(screens.skin.collectionBar);
    glue.languageCategoryName.Reset(screens.language.title);
    glue.creditCategoryName.Reset(screens.credits.title);
}

/// The strip at the foot of the screen the banner ad takes, shown with it; it sizes itself.
void BuildBannerPanel(GameObject& uiCanvas, CrossPlatformManager& glue) {
    auto& strip = engine::ui::CreateImage("BannerPanel", &uiCanvas, {0.02f, 0.03f, 0.08f, 1});
    auto* rect = strip.GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
    strip.Object().AddComponent<UIBannerPanel>();
    strip.Object().SetActive(false);
    glue.bannerPanel.Reset(rect);
}

/// The full-screen panel that holds every control still while start-up, the cloud or an ad
/// has the game waiting; the device glue hands it, with the UI canvas's touch receiver, to the
/// publisher bridge.
void BuildInputBlocker(GameObject& uiCanvas, CrossPlatformManager& glue) {
    auto& canvas = engine::ui::CreateCanvas("BlockingCanvas");
    canvas.sortingOrder = canvas_order::INPUT_BLOCKER;
    auto& panel = engine::ui::CreateImage("BlockingPanel", &canvas.Object(), engine::Color::Clear());
    panel.GetComponent<engine::RectTransform>()->StretchToParent();
    panel.Object().SetActive(false);
    glue.blockingPanel.Reset(&panel.Object());
    glue.m_UIGraphicsRaycaster.Reset(uiCanvas.GetComponent<engine::CanvasTouchReceiver>());
}

/// Gives each analytics button its reporter; one a builder did not make is said once, as
/// its clicks would go unreported (the wiring test names it too).
void AttachAnalyticsButtons(const BuiltScreens& screens) {
    for (const AnalyticsButton& entry : ANALYTICS_BUTTONS) {
        engine::Button* button = entry.of(screens);
        if (!button) {
            engine::log::Error("game scene: no " + std::string(entry.name) + " to report its clicks");
            continue;
        }
        button->Object().AddComponent<OnButtonClicked_Zarvo>().eventIdx = static_cast<int>(entry.event);
    }
}

/// Relays the UI shell's random-skin grant to the game manager while it is enabled (the
/// shell's events outlive the scene, so the listener must leave with it).
class RandomSkinGrantListener : public engine::Component {
public:
    void OnEnable() override {
        id = UIManager::SubscribeGrantRandomSkin([](bool isSpecialType) {
            if (auto* gm = GameManager::Instance()) gm->DoGrantRandomSkin(isSpecialType);
        });
    }
    void OnDisable() override { UIManager::UnsubscribeGrantRandomSkin(id); }

private:
    engine::Signal<bool>::Id id{};
};

/// The pools of every short-lived play-field object; other builders append their templates
/// before the first frame, when the pools are made.
ObjectPoolManager& BuildPools() {
    auto& pools = GameObject::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    pools.poolList = CourseEffectTemplates();
    return pools;
}

void AddToPools(ObjectPoolManager& pools, std::vector<engine::Template> templates) {
    for (auto& source : templates) pools.poolList.push_back(std::move(source));
}

Frog& BuildPlayer(GameObject& playField, ObjectPoolManager& pools) {
    Frog& frog = BuildFrog(&playField);
    AddToPools(pools, SpecialTrailTemplates());
    return frog;
}

constexpr float STARTING_POINT_Y = 0.6f;  // the pad under the frog's start

/// Fish, bubbles, the starting point, the death splash, the fader and the bonus fly effect.
void BuildLookAndEffects(BuiltScene& built, ObjectPoolManager& pools, GameObject& cameraObject, GameObject& uiCanvas,
                         float viewHalfHeight) {
    AddToPools(pools, FishTemplates());
    AddToPools(pools, CoinMoveIconTemplates());
    built.ambient = BuildAmbient(cameraObject, viewHalfHeight);
    built.startingPoint = &BuildStartingPoint(STARTING_POINT_Y);
    built.dieParticle = &BuildDeathEffect();
    built.fader = &BuildFader(uiCanvas);
    CoinMoveEffect& effect = BuildCoinMoveEffect();
    effect.coinText.Reset(built.screens.mainMenu.coinText);
    effect.jewelText.Reset(built.screens.mainMenu.jewelText);
    // Each landing icon clinks with a clip of its own, lighter than a course coin's pickup.
    effect.coinSound = engine::AudioClip::FromFile(std::filesystem::path(CurrentLaunchOptions().assetsDir) / "sound" /
                                                   "COIN_CLINK.wav");
    // The lobby's counters' icons, shown or not (the lobby may be hidden when a bonus plays).
    effect.coinMarker.Reset(&built.screens.mainMenu.coinIcon->Object());
    effect.jewelMarker.Reset(&built.screens.mainMenu.jewelIcon->Object());
    auto id = UIManager::SubscribeGrantBonusReward(
        [&effect](engine::Vec3 initPos, bool isJewel, int count) { effect.Move(initPos, isJewel, count); });
    effect.unsubscribe = [id] { UIManager::UnsubscribeGrantBonusReward(id); };
}

/// The moon and the stage ending it drives on the stage-clear screen and the in-play hints.
Moon& BuildEnding(const BuiltScene& built, GameObject& cameraObject, float viewHalfHeight) {
    // A shorter view has its top edge lower by twice what its half height lacks.
    MoonRig rig = BuildMoon(cameraObject, viewHalfHeight, 2 * (layout::CAMERA_HALF_HEIGHT - viewHalfHeight));
    Moon& moon = *rig.moon;
    // The bonus fly effect starts from the moon's centre on screen when a caller names no place.
    moon.Object().SetTag(UIManager::MOON_POS);
    built.frog->moonGrowPoint.Reset(rig.growPoint);
    moon.playBonusRewardEffect = [](bool isJewel, int count) {
        UIManager::PlayBonusRewardEffect(std::nullopt, isJewel, count);
    };
    moon.startingObjAnim = built.startingPoint->anim;
    const StageClearScreen& clear = built.screens.stageClear;
    moon.toggleUI.Reset(clear.clearGroup);
    std::vector<engine::UiText*> texts;
    clear.clearGroup->GetComponentsInChildren(texts, true);
    for (auto* text : texts) moon.texts.emplace_back(text);
    moon.clearedStageText.Reset(clear.clearedStageText);
    moon.continueButton.Reset(clear.continueButton);
    clear.continueButton->SetInteractable(false);
    clear.clearGroup->SetActive(false);
    const InGameScreen& hud = built.screens.inGame;
    moon.tutorial.Reset(hud.startHint);
    moon.additionalUI.Reset(hud.stageBanner);
    return moon;
}

/// Every pattern pool read while the scene is built, behind the logo, instead of when the game
/// manager asks for them on the menu's first frame; each is handed over once, and an ask after
/// that reads its archive again.
PatternPoolLoader PatternPoolsReadAhead() {
    auto ahead = std::make_shared<std::map<PatternType, std::vector<engine::Template>>>();
    for (PatternType type :
         {PatternType::EASY, PatternType::NORMAL, PatternType::HARD, PatternType::FEVER, PatternType::START}) {
        (*ahead)[type] = LoadPatternPool(type);
    }
    return [ahead](PatternType type) {
        auto read = ahead->find(type);
        if (read == ahead->end()) return LoadPatternPool(type);
        std::vector<engine::Template> pool = std::move(read->second);
        ahead->erase(read);
        return pool;
    };
}

Course BuildCourse() {
    Course course;
    auto& play = GameObject::Create("PlayField");
    course.playField = &play;
    for (int i = 0; i < layout::SLOT_COUNT; ++i) {
        auto& slot = GameObject::Create("PatternLayout" + std::to_string(i), &play);
        slot.transform().SetLocalPosition({0, layout::FIRST_SLOT_Y + layout::SLOT_HEIGHT * static_cast<float>(i)});
        course.slots.push_back(&slot);
    }
    // The course's own goal line: the stage builder moves it above the last pattern.
    auto& goal = GameObject::Create("GoalLine", &play);
    if (const PieceBuilder* build = PieceRegistry::Find("GoalLine")) {
        (*build)(goal, nlohmann::json{{"type", "GoalLine"}, {"x", 0}, {"y", 0}});
    }
    course.goalLine = &goal;
    return course;
}
}  // namespace

void BuildGameScene(engine::Scene& /*scene*/) {
    const LaunchOptions& options = CurrentLaunchOptions();
    auto clips = LoadClips(std::filesystem::path(options.assetsDir) / "sound");
    BuildSoundManager(clips);
    Services services = BuildServices();
    auto& pools = BuildPools();

    auto& cameraObject = GameObject::Create("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Fitted to the screen from the start, so whatever is measured on it before the first
    // frame (the moon's point on screen) sees the view play will have.
    const float viewHalfHeight = FittedHalfHeight(camera.ScreenPixels(), layout::CAMERA_HALF_HEIGHT);
    camera.orthographicSize = viewHalfHeight;
    cameraObject.transform().SetPosition({0, viewHalfHeight, layout::CAMERA_Z});
    cameraObject.AddComponent<engine::AudioListener>();
    auto& blur = cameraObject.AddComponent<engine::BlurEffect>();
    blur.SetEnabled(false);

    auto& eventSystem = GameObject::Create("EventSystem");
    eventSystem.AddComponent<engine::EventSystem>();
    auto& uiCanvas = engine::ui::CreateCanvas("UICanvas").Object();
    auto& overlay = engine::ui::CreateCanvas(UIManager::OVERLAY_CANVAS).Object();
    uiCanvas.GetComponent<engine::Canvas>()->sortingOrder = canvas_order::GAME_UI;
    overlay.GetComponent<engine::Canvas>()->sortingOrder = canvas_order::OVERLAY;
    uiCanvas.AddComponent<UIManager>();
    BuildInputBlocker(uiCanvas, services.glue);

    auto& gmObject = GameObject::Create("GameManager");
    auto& gm = gmObject.AddComponent<GameManager>();
    services.missions.ports = gm.Ports();
    RegisterCoursePieces();  // the pattern loader needs every piece type's builder
    BuiltScene built;
    built.loadPatternPool = PatternPoolsReadAhead();
    built.loadSkinAsset = [](const std::string& name) { return LoadSkinDataAsset(name); };
    built.progressFilePath = std::filesystem::path(options.dataDir) / PROGRESS_FILE_NAME;
    built.soundEffects = clips;
    built.blur = &blur;
    built.showRoulette = [] { UIManager::ShowRoulette(); };
    gmObject.AddComponent<RandomSkinGrantListener>();
    built.course = BuildCourse();
    built.frog = &BuildPlayer(*built.course.playField, pools);
    cameraObject.SetTag("MainCamera");
    built.camera = BuildCameraRig(cameraObject, *built.course.playField, &built.frog->FrogObject());
    built.director = &uiCanvas.AddComponent<ScreenDirector>();
    built.screens = BuildScreens(gm, uiCanvas, overlay);
    RegisterDailyRewardPopup();
    RegisterRoulettePopup();
    BuildRouletteCanvas();
    BuildLoadingCircle(overlay);  // over every popup and card
    BuildLookAndEffects(built, pools, cameraObject, uiCanvas, viewHalfHeight);
    built.moon = &BuildEnding(built, cameraObject, viewHalfHeight);
    const float canvasHeight = uiCanvas.GetComponent<engine::Canvas>()->Size().y;
    PlaceLobbyTitle(built.screens.mainMenu, canvasHeight,
                    Moon::LOBBY_REACH_BELOW_VIEW_TOP * canvasHeight / (2 * viewHalfHeight));
    // the first-jump tutorial's canvas, page, mask and hand
    built.tutorial = BuildTutorial(built.frog, *built.course.playField);
    WireGameManager(gm, built);
    AttachAnalyticsButtons(built.screens);
    ConnectPublisherBridge(services.bridge);
    BuildBannerPanel(uiCanvas, services.glue);
    ConnectDeviceGlue(services.glue, *built.director, built.screens);
    BuildPlayControls(gm, eventSystem, overlay);
    GameObject::Create("MenuReadyProbe").AddComponent<MenuReadyProbe>();
    GameObject::Create("StateHash").AddComponent<StateHash>();
    // The game opens on the lobby: the course and the frog wait, hidden, for the first stage.
    gm.playObj->SetActive(false);
    if (options.autoplay) {
        GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>().stageBudget = options.stages;
    }
    if (!options.pattern.empty()) {
        auto& test = GameObject::Create("PatternPlayTest").AddComponent<PatternPlayTest>();
        test.pattern = options.pattern;
        test.mirrored = options.mirrored;
    }
}

bool CloudCopyPending() {
    auto* glue = CrossPlatformManager::Instance();
    return glue && glue->PendingWrite().has_value();
}

}  // namespace moonhop
