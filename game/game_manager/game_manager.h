#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/scene_reference.h"
#include "engine/core/singleton.h"
#include "game/course/course_builder.h"
#include "game/game_manager/play_field_ports.h"
#include "game/game_manager/play_flow_port.h"
#include "game/game_manager/screen_port.h"
#include "game/play_state/play_state_machine.h"
#include "game/progress/progress_store.h"
#include "progression/progress_ports.h"
#include "progression/skin_shop/skin_shop_port.h"
#include "vocabulary/enums.h"
#include "vocabulary/player_data.h"
#include "vocabulary/skin_data.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace moonhop {

/// The one controller of the game scene, as the scene, the screens and the services call it:
/// a facade over the state machine (PlayStateMachine), the progress store (ProgressStore) and
/// the course builder (CourseBuilder), which it owns. It carries out what their changes mean
/// for the scene objects of play it is wired to and for the screens, which it reaches only
/// through ScreenPort. Its source is split by concern: states, screens, stage builder,
/// progress, game over, look and tutorial.
class GameManager final : public engine::Singleton<GameManager>,
                          public WalletPort,
                          public SkinsPort,
                          public DailyRewardPort,
                          public RewardedAdLogPort,
                          public ScreenRequestPort,
                          public PlayFlowPort {
    // First, so that the read-only views below can refer to them.
    PlayStateMachine stateMachine;
    ProgressStore progress;
    CourseBuilder course;

public:
    using engine::Singleton<GameManager>::Instance;

    // ---- constants ----
    static constexpr float SLOW_MOTION_FACTOR = 0.05f;
    static constexpr float ENDING_SLOW_MOTION_FACTOR = 0.25f;
    static constexpr float ZERO_SCALE_FACTOR = 0.0f;
    static constexpr float ORIGIN_SCALE_FACTOR = 1.0f;
    static constexpr float FIXED_TIME_OFFSET = 0.02f;
    static constexpr double WS_ENDING = 1.0;    // real seconds
    static constexpr double WS = 0.02;          // game seconds
    static constexpr double WS_CONTINUE = 1.0;  // real seconds
    static constexpr const char* HASH_MAIN_ON = "main_on";
    static constexpr const char* STAGE_NAME = "STAGE";
    static constexpr const char* USER_LANGUAGE = "UserLanguage";

    // ---- state ----
    /// The player state, the visible screen and the stage's flags, with the rules of their changes.
    PlayStateMachine& State() { return stateMachine; }
    /// The current player state, for reading (SetState changes it).
    const PlayerState& _playerState = stateMachine.State();
    /// The frog has made the first jump of the current stage.
    bool IsStageLaunched() const { return stateMachine.IsStageLaunched(); }
    bool IsGameOver() const { return stateMachine.IsGameOver(); }
    UIState CurrUIState() const { return stateMachine.CurrUIState(); }

    // ---- scene references ----
    FrogPort* frog = nullptr;
    CameraPort* cam = nullptr;
    BackgroundPort* bgScroll = nullptr;
    MoonPort* moon = nullptr;
    StartingPointPort* startingPoint = nullptr;
    StageLookPort* look = nullptr;
    class Fader* fader = nullptr;
    engine::Ref<engine::GameObject> playObj;
    engine::Ref<engine::GameObject> dieParticle;
    /// The screens, overlays and every text, bar and control on them (the front end's).
    ScreenPort* screens = nullptr;

    // ---- screens and overlays ----
    SkinShopPort* scroll = nullptr;  // the skin shop's carousel

    // ---- stage builder ----
    /// The stage's course and the progress up it.
    CourseBuilder& Course() { return course; }
    float StageProgress() const { return course.StageProgress(); }
    float ScrollProgress() const { return course.ScrollProgress(); }
    engine::GameObject* GoalLine() const { return course.GoalLine(); }

    // ---- progress ----
    /// The player's progress and its file.
    ProgressStore& Progress() { return progress; }
    int CurrStage() const { return progress.CurrStage(); }
    int CurrCoin() const override { return progress.CurrCoin(); }
    int CurrJewel() const override { return progress.CurrJewel(); }
    int SkinIdx() const override { return progress.SkinIdx(); }
    const std::vector<SkinData>& CurrSkinData() const override { return progress.CurrSkinData(); }
    int DailyRewardGrantedCount() const override { return progress.DailyRewardGrantedCount(); }
    void SetDailyRewardGrantedCount(int v) override { progress.SetDailyRewardGrantedCount(v); }
    int DailyRewardLastTime() const override { return progress.DailyRewardLastTime(); }
    void SetDailyRewardLastTime(int v) override { progress.SetDailyRewardLastTime(v); }
    int RewardedAdWatchCount() const override { return progress.RewardedAdWatchCount(); }
    void SetRewardedAdWatchCount(int count) override { progress.SetRewardedAdWatchCount(count); }
    int RewardedAdFirstWatchTime() const override { return progress.RewardedAdFirstWatchTime(); }
    void SetRewardedAdFirstWatchTime(int stamp) override { progress.SetRewardedAdFirstWatchTime(stamp); }
    /// Every role the meta-game asks of the game, for the scene to hand to its components.
    ProgressPorts Ports() { return {this, this, this, this, this}; }
    /// The effect clips, by SoundType; the play field plays from them too.
    std::vector<engine::AudioClipPtr> soundEffects;
    engine::AudioClipPtr SoundEffect(int soundType) const override;

    // ---- look: stage colours, bubbles, fish ----
    static constexpr int BG_CHANGE_INTERVAL = 5;
    static constexpr int BG_CHANGE_PERIOD = 12;
    static constexpr int FISH_COUNT_MAX = 6;
    int BGIdx() const override { return bgIdx; }
    void SetStageColor(int idx);
    void SetBubble(bool isOn);
    void ResetFishes();
    bool IsMoonPlayingLobbyIdle() const;
    engine::Ref<engine::ParticleSystem> bubble;
    std::vector<engine::Ref<engine::GameObject>> fishes;
    std::vector<std::string> fishNames;  // pool keys of the fish templates
    /// Hands a fish back to its pool (the pools live on the play field, set in the scene);
    /// without it a reset fish is only hidden.
    std::function<void(engine::GameObject&)> freeFish;
    float screenHeightHalf = 0;
    float screenWidthHalf = 0;

    // ---- game over, revive and continue ----
    static constexpr float REVIVE_AVAILABLE_VALUE = 0.25f;
    void GameOverUIInitialize();
    void SetGameoverUITransparent() override;
    void WatchRewardAdAndRevive();
    void RestartFromDeathPoint();
    void WatchAdAndGetCoin() override;
    /// Opens the roulette (the UI shell's), which pays the coin offer.
    std::function<void()> showRoulette;

    /// The manager's own scene references and hooks, named, so a scene that forgets one can be
    /// told which; the course builder and the progress store name theirs.
    std::vector<engine::SceneReference> SceneReferences() const;

    // ---- lifecycle ----
    GameManager();
    ~GameManager() override;

    // ---- state machine ----
    void SetState(PlayerState state) override;
    /// For scene controls: 0..5 only; anything else changes nothing.
    void SetStateByIdx(int i) override;
    void DelayedResume();
    bool IsFrogControllable() const;
    void ToggleSlowMotion(bool isOn) override;
    void FrogFirstFire() override;
    void PlayMoonAnimation(MoonAnimation state) override;
    void SetInGameObjs(bool toggle);
    /// The death effect has played out (its object is switched off).
    bool IsDieParticleEnd() const;
    /// Plays one of the sound effects first..lastInclusive (by SoundType), picked at random.
    void PlaySound(int first, int lastInclusive) override;

    // ---- screens ----
    void ShowUI(UIState destState) override;
    void ShowUI(int idx);
    void CancelUI();
    void SetAdditionalUIState(bool isOn);
    void ShowScreenMessage(ScreenMessage message) override;
    /// For scene controls: a ScreenMessage value; anything else shows the overlay alone.
    void ShowScreenMessage(int idx);
    void HideScreenMessage();
    void ShowAlert(int idx) override;
    void HideAlert();
    void UpdateNotification();
    void DeactivateAllNotifications() override;
    void PlayButtonSound(bool isClose);
    void DoGrantRandomSkin(bool isSpecialType);
    void ModifySkinSelectTextSize(int langIdx);
    void UpdateSkinCount() override;

    // ---- language ----
    void SelectLanguage(int langIdx);
    void UpdateLanguageButtonState(int langIdx);

    // ---- stage builder ----
    void SetPatterns();
    void ResetPatterns();
    void UpdateCurrStageProgress();

    // ---- progress store ----
    /// Saves at the end of the frame (see ProgressStore::RequestSave); none while the
    /// publisher bridge is starting or a pattern is play-tested.
    void SavePlayerData() override;
    /// Saves and writes at once, not at the end of the frame: leaving for the background or
    /// quitting may leave no frame, and the course must still be in place when it is written.
    void SavePlayerDataNow();
    void LoadPlayerData();
    /// Plays on `loadedData` (the cloud copy); `fileLocked` says the progress file may not be
    /// read, so it stays unwritten however the player goes on.
    void LoadPlayerData(const std::optional<PlayerData>& loadedData, bool fileLocked = false);
    void GetCoin() override;
    void GetCoin(int coinCount);
    void GetCoinWithoutUpdatingText(int coinCount) override;
    void GetJewel(int count) override;
    bool IsInInventory(const SkinData& skinData) const override { return IsInInventory(skinData.skinIdx); }
    bool IsInInventory(int tempSkinIdx) const { return progress.IsInInventory(tempSkinIdx); }
    void GetNewSkin(const SkinData& skinData, int price) override;
    void GetNewSpecialSkin(const SkinData& skinData, int price) override;
    void GrantNewSkin(const SkinData& skinData) override;
    void SelectSkin(int newSkinIdx, const std::function<void()>& callback) override;
    /// True once progress was loaded (from the file, a cloud copy or first-run defaults):
    /// before that a save would write construction values over the stored progress.
    bool HasLoadedProgress() const override { return progress.HasLoadedProgress(); }

private:
    // lifecycle
    void OnSingletonCreate() override;
    void OnStart() override;

    // states
    /// Resets the stage: flags, time, bars, camera, frog, fish, bubbles and course.
    void InitializeSettings();
    void EnterReady();
    void EnterGameOver();
    void EnterStageClear();
    void EnterDefault();
    void EnterPlaying();
    void SetTimeScale(float factor);
    engine::Routine Resume();
    engine::Routine Restore();
    engine::Routine ToggleEndingSlowMotion();
    void StageClearProcess();

    // game over
    engine::Routine ShowGameoverUI();
    engine::Routine ShowContinueMessage();
    engine::Routine GameoverUIProcess();
    void FadeTo(PlayerState state);

    // screens
    engine::Routine GrantRandomSkinRoutine(bool isSpecialType);

    // stage builder
    engine::Routine ShowProgressBar();

    // progress
    void AfterLoad();
    void RefreshCounters();
    /// The badges and whatever shows a balance follow a change of coins or jewels.
    void OnBalanceChanged();
    void BuySkin(const SkinData& skinData, int price, CurrencyType currency);
    /// The achievement tracker, made on first use and handed the game's ports.
    class AchievementTracker* Achievements();

    friend struct GameManagerProbe;  // tests force a flag the way only a long play would

    /// The look of `stage`: it changes every five stages and cycles through twelve.
    static int LookIndexForStage(int stage);
    int bgIdx = 0;
    void OnSingletonDestroy() override;

public:
    // ---- first-jump tutorial ----
    static constexpr double WS_TUTORIAL = 0.5;  // real seconds
    static constexpr const char* TUTORIAL_FIRST_JUMP = "FirstJump";
    class TutorialMaskPort* tutorialMask = nullptr;
    class TutorialPagesPort* tutorialManager = nullptr;
    /// Subscribes to the tutorial event of the scene's first springy block; false without one.
    std::function<bool(std::function<void()> onBoost)> listenJumpingBlockEvent;
    /// Removes every listener of that event.
    std::function<void()> clearJumpingBlockEvent;
    bool IsTutorialFirstJumpClear() const { return isTutorialFirstJumpClear; }
    void SetIsTutorialFirstJumpClear(bool value) { isTutorialFirstJumpClear = value; }
    /// For scene controls: 0 the first-jump tutorial, 1 the springy-block one; else nothing.
    void TutorialProcess(int idx, engine::GameObject* target);

private:
    void StartTutorialJump();
    engine::Routine TutorialJump();
    engine::Routine TutorialJumpingBlock(engine::GameObject* target);
    bool isTutorialFirstJumpClear = false;
    bool isJumpingBlockRaised = false;
    engine::Ref<engine::GameObject> tutorialTarget;
    /// The UI's input, off while a tutorial waits for a touch on the field.
    struct TutorialInput;
    std::unique_ptr<TutorialInput> tutorialUiInput;
    engine::RoutineHandle tutorialJumpRoutine;
    // ---- end of first-jump tutorial ----
};

}  // namespace moonhop
