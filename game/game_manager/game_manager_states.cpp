// The player-state machine: creation, SetState, pause and resume, slow motion, first jump.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/render/particle_system.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_support.h"
#include "game/language/language_setup.h"
#include "game/stage/stage_counters.h"
#include "progression/achievements/achievement_tracker.h"
#include "progression/daily_missions/daily_mission_manager.h"
#include "services/ads/external_functions.h"
#include "services/device/cross_platform_manager.h"
#include "services/sound/sound_manager.h"
#include "services/sound/sound_type.h"
#include "services/tuning/tuning.h"
#include "vocabulary/enum_names.h"

namespace moonhop {

// The look index is derived from the current stage before SetStageColor uses it. The half width
// comes from the camera's half height at a fixed ratio rather than from the screen: a half height
// of 8 gives 4.5.
void GameManager::OnSingletonCreate() {
    // A trace opens with where the game starts, so a reader never has to guess it.
    engine::trace::Emit("state", {{"value", ToString(_playerState)}});
    engine::trace::Emit("ui", {{"value", ToString(stateMachine.CurrUIState())}});
    UpdateSkinCount();
    course.LoadPatternPools();
    bgIdx = LookIndexForStage(CurrStage());
    SetStageColor(bgIdx);
    if (cam) {
        screenHeightHalf = cam->OrthographicHalfHeight();
        screenWidthHalf = screenHeightHalf * 0.5625f;
    }
    int language = static_cast<int>(InitializeLanguage());
    UpdateLanguageButtonState(language);
    ModifySkinSelectTextSize(language);
}

void GameManager::OnStart() {
    SetTimeScale(ORIGIN_SCALE_FACTOR);
    if (screens) screens->PlayIntro();
}

// Scales the physics step together with time, so a factor of 0.5 halves both and slow motion stays
// as finely stepped as normal play. A factor of 0 would make the step zero as well, which is why
// pausing sets the engine's time scale directly.
void GameManager::SetTimeScale(float factor) {
    engine::Time::SetTimeScale(factor);
    engine::Time::SetFixedDeltaTime(factor * FIXED_TIME_OFFSET);
}

void GameManager::PlaySound(int first, int lastInclusive) {
    auto* sound = SoundManager::Instance();
    // The + 1 lets lastInclusive itself be drawn; passing the same number twice plays that one
    // sound. The draw comes before the checks, so the cosmetic random stream advances even when
    // nothing plays.
    int index = engine::random::Cosmetic().Range(first, lastInclusive + 1);
    if (!sound || index < 0 || static_cast<size_t>(index) >= soundEffects.size()) return;
    sound->Play(soundEffects[static_cast<size_t>(index)], 0);
}

engine::AudioClipPtr GameManager::SoundEffect(int soundType) const {
    if (soundType < 0 || static_cast<size_t>(soundType) >= soundEffects.size()) return nullptr;
    return soundEffects[static_cast<size_t>(soundType)];
}

void GameManager::SetStateByIdx(int i) {
    if (i >= 0 && i <= static_cast<int>(PlayerState::STAGECLEAR)) SetState(static_cast<PlayerState>(i));
}

// Pausing and playing have their own calls into the state machine; the other states are entered
// there first, and only then does their Enter method run the effects on screens, frog and course.
void GameManager::SetState(PlayerState state) {
    switch (state) {
        case PlayerState::PAUSING:
            stateMachine.Pause();
            ShowUI(UIState::PAUSE);
            if (frog) frog->StoreCurrVelocity();
            engine::Time::SetTimeScale(ZERO_SCALE_FACTOR);  // the physics step stays as it was
            break;
        case PlayerState::PLAYING: EnterPlaying(); break;
        default:
            stateMachine.Enter(state);
            if (state == PlayerState::READY) EnterReady();
            else if (state == PlayerState::GAMEOVER) EnterGameOver();
            else if (state == PlayerState::STAGECLEAR) EnterStageClear();
            else if (state == PlayerState::DEFAULT) EnterDefault();
            break;
    }
    // Reports the state now held rather than the argument, so the trace shows where the game ended
    // up.
    engine::trace::Emit("state", {{"value", ToString(_playerState)}});
}

void GameManager::EnterPlaying() {
    // Asked before EnterPlaying moves the state machine on, so the answer describes the moment
    // before play starts.
    const bool startsTutorial = stateMachine.StartsTutorial(CurrStage());
    const PlayStateMachine::PlayEntry entry = stateMachine.EnterPlaying(CurrStage());
    if (entry == PlayStateMachine::PlayEntry::MENU_ONLY) {
        ShowUI(UIState::MAINMENU);
        return;
    }
    if (startsTutorial) {
        SendEvent(EventType_Zarvo::TUTORIAL_1_IN_STAGE_1);
        StartTutorialJump();
    }
    ShowUI(UIState::INGAME);
    if (entry == PlayStateMachine::PlayEntry::RESUME) {
        // The velocity stored by the pause comes back a frame later, once Resume has set normal
        // time again.
        StartRoutine(Restore());
        if (frog) frog->ResetFiring();
        return;
    }
    // Only a revive goes on from here: the death effect goes, and the frog is made active before
    // it is placed at its restart point.
    if (entry != PlayStateMachine::PlayEntry::REVIVE) return;
    SetActive(dieParticle, false);
    if (frog) {
        frog->FrogObject().SetActive(true);
        frog->TogglePointer(true);
        frog->RestartFrogInDeathPoint();
    }
    // The world crawls until the player's next release, though slow motion is off.
    SetTimeScale(SLOW_MOTION_FACTOR);
    GameOverUIInitialize();
}

// Sets up a stage to wait for its first launch. The order matters: bgIdx must be set before
// SetPatterns colours the stage with it, and the scroll is aimed at the goal only once the course
// has been built.
void GameManager::EnterReady() {
    SetInGameObjs(true);
    bgIdx = LookIndexForStage(CurrStage());
    if (moon) moon->ResetParentOfMoon();
    course.ResetScroll();
    // Asked before InitializeSettings resets the stage. After a clear the scene moves on from the
    // last stage; otherwise the start and the moon play their ordinary entrance.
    if (stateMachine.IsStageClear()) {
        if (startingPoint) startingPoint->Activate(true, StartingPointAnimation::TRANSITION_FROM_UP_TO_DOWN);
        if (bgScroll) bgScroll->Initialize(true);
    } else {
        if (startingPoint) startingPoint->Activate(true, StartingPointAnimation::SCALE_DOWN);
        if (moon) moon->PlayMoonAnimation(MoonAnimation::EGG_IDLE);
        if (bgScroll) bgScroll->Initialize(false);
    }
    if (frog) {
        frog->FrogObject().SetActive(true);
        frog->ToggleFrogAppearance(true);
    }
    InitializeSettings();
    ShowUI(UIState::INGAME);
    SetPatterns();
    course.AimScrollAtGoal();
    auto* ads = ExternalFunctions::Instance();
    // Requests an interstitial ahead of need, and only with a network and none loaded already.
    if (ads && ExternalFunctions::CheckNetworkState() && !ads->IsInterstitialLoaded()) ads->LoadInterstitial();
}

void GameManager::EnterGameOver() {
    // When the state machine refuses, the whole sequence is skipped, so no second burst, sound or
    // Die() follows.
    if (!stateMachine.BeginGameOver()) return;
    if (screens) screens->SetUsable(ScreenControl::PAUSE, false);
    SetTimeScale(ORIGIN_SCALE_FACTOR);
    if (auto* particle = dieParticle.Get(); particle && frog) {
        // Moved to the frog before it is switched on, so the burst does not appear at its previous
        // place.
        particle->transform().SetPosition(frog->FrogObject().transform().Position());
        particle->SetActive(true);
    }
    if (screens) {
        // A fall from below the start (a first jump aimed down) reads as no progress, not -1%.
        screens->SetFill(ScreenFill::GAME_OVER, StageProgress());
        screens->SetText(ScreenText::GAMEOVER_PROGRESS, WholePercent(std::max(0.0f, StageProgress())));
        screens->SetText(ScreenText::GAMEOVER_STAGE, StageOutOfNextTen(CurrStage()));
    }
    // Ends the progress bar loop and any tutorial still waiting. It comes before ShowUI so that
    // routines started for the game-over screen are not stopped with them.
    StopAllRoutines();
    ShowUI(UIState::GAMEOVER);
    PlaySound(static_cast<int>(SoundType::GAME_OVER), static_cast<int>(SoundType::GAME_OVER));
    if (frog) frog->Die();
}

// Books the clear first, then plays the ending. Achievements must see the cleared stage, so they
// come before the stage number goes up: clearing stage 4 reports 4, stores 5 and then resets the
// course for 5. Saving comes after the jewels and the forgotten course, so one save holds them
// all.
void GameManager::EnterStageClear() {
    stateMachine.ReleaseTutorialPause();
    if (auto* achievements = Achievements()) {
        achievements->UpdateAchievement_Stage(CurrStage());
        achievements->UpdateAchievement_Hardcore(CurrStage(), frog ? frog->HitCount() : 0);
    }
    progress.SetCurrStage(CurrStage() + 1);
    GetJewel(Tuning::Current().stageClearJewels);
    progress.ForgetSavedCourse();
    ResetPatterns();
    SavePlayerData();
    SendEvent(EventType_Zarvo::FINISH_STAGE);
    if (frog) frog->TogglePointer(false);
    StageClearProcess();
    ShowUI(UIState::STAGECLEAR);
    PlaySound(static_cast<int>(SoundType::GAME_CLEAR_0), static_cast<int>(SoundType::GAME_CLEAR_1));
    if (startingPoint) startingPoint->Activate(true, StartingPointAnimation::SCALE_UP);
    if (auto* missions = DailyMissionManager::Instance()) missions->UpdateProgress(DailyMission::CLEAR, 1);
}

void GameManager::StageClearProcess() {
    stateMachine.EndStage();
    SetBubble(false);
    // Started after InitializeSettings would have run for this stage; a later stage set-up stops
    // it like any other routine.
    StartRoutine(ToggleEndingSlowMotion());
}

void GameManager::EnterDefault() {
    // Must come first: it switches the bubbles on, and the lines below switch them off again for
    // the lobby.
    InitializeSettings();
    // Bubbles belong to a stage: in the lobby, those still rising would drift over the title.
    // The fader covers the screen now, so clearing them shows no pop.
    SetBubble(false);
    if (auto* particles = bubble.Get()) particles->Clear();
    stateMachine.ReleaseTutorialPause();
    SetInGameObjs(false);
    ShowUI(UIState::MAINMENU);
    if (bgScroll) bgScroll->Toggle(false, ScrollObject::NONE);
    if (moon) {
        moon->ResetParentOfMoon();
        moon->PlayMoonAnimation(MoonAnimation::MOON_LOBBY_IDLE);
    }
}

// The common reset for a waiting stage and for the lobby. Callers that want something different,
// such as no bubbles, must set it afterwards.
void GameManager::InitializeSettings() {
    stateMachine.ResetStage();
    SetTimeScale(ORIGIN_SCALE_FACTOR);
    course.ResetProgress();
    if (screens) {
        screens->SetFill(ScreenFill::IN_PLAY, 0);
        screens->SetFill(ScreenFill::GAME_OVER, 0);
        screens->SetText(ScreenText::GAMEOVER_PROGRESS, "");
    }
    UpdateCurrStageProgress();
    if (screens) {
        const std::string stageLabel = StageLabel(CurrStage());
        screens->SetText(ScreenText::STAGE, stageLabel);
        screens->SetText(ScreenText::STARTING_STAGE, stageLabel);
    }
    if (cam) cam->Initialize();
    if (frog) frog->Initialize();
    ResetFishes();
    SetBubble(true);
    ResetPatterns();
    SetActive(dieParticle, false);
    GameOverUIInitialize();
    // Stops every routine of the manager, so a caller must start its own only after this method
    // returns.
    StopAllRoutines();
}

void GameManager::DelayedResume() { StartRoutine(Resume()); }

// Goes back through SetState, so the earlier state's entry code runs again; for play, that starts
// Restore. The remembered state is dropped only after it has been used.
engine::Routine GameManager::Resume() {
    co_await engine::NextFrame();
    SetState(stateMachine.PrevState());
    // The normal step too: a pause taken while aiming would otherwise leave the short
    // slow-motion step under normal time, and the world would crawl.
    SetTimeScale(ORIGIN_SCALE_FACTOR);
    stateMachine.ForgetPrevState();
}

engine::Routine GameManager::Restore() {
    co_await engine::NextFrame();
    if (frog) frog->RestoreVelocity();
}

bool GameManager::IsFrogControllable() const { return stateMachine.IsFrogControllable(); }

void GameManager::ToggleSlowMotion(bool isOn) {
    // A refused change leaves the time scale alone, so whatever speed is in force stays.
    if (!stateMachine.SetSlowMotion(isOn)) return;
    SetTimeScale(isOn ? SLOW_MOTION_FACTOR : ORIGIN_SCALE_FACTOR);
}

// Play is entered before the launch is marked, so EnterPlaying chooses its entry while the stage
// still counts as not launched.
void GameManager::FrogFirstFire() {
    SetState(PlayerState::PLAYING);
    StartRoutine(ShowProgressBar());
    stateMachine.MarkLaunched();
    SendEvent(EventType_Zarvo::START_STAGE);
    if (auto* glue = CrossPlatformManager::Instance()) glue->bSkipAd = false;
}

engine::Routine GameManager::ToggleEndingSlowMotion() {
    stateMachine.SetSlowMotion(false);
    SetTimeScale(ENDING_SLOW_MOTION_FACTOR);
    // Waits in real time because game time is slowed: at a scale of 0.25, one game second would
    // last four real ones. The frog's flight begins only once normal speed is back.
    co_await engine::WaitRealSeconds(WS_ENDING);
    SetTimeScale(ORIGIN_SCALE_FACTOR);
    if (frog) frog->StageClear();
}

void GameManager::PlayMoonAnimation(MoonAnimation state) {
    if (moon) moon->PlayMoonAnimation(state);
}

void GameManager::SetInGameObjs(bool toggle) { SetActive(playObj, toggle); }

// A missing particle counts as finished, so a wait on this cannot hang for lack of one.
bool GameManager::IsDieParticleEnd() const {
    const engine::GameObject* particle = dieParticle.Get();
    return !particle || !particle->ActiveSelf();
}

}  // namespace moonhop
