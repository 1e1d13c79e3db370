// The tutorial routines: the first jump of stage 1, held in mid-air until the player aims, and
// the walk through a springy block. Their waits run on real time: time may be stopped.
#include <memory>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/event_system.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_support.h"
#include "game/tutorial/tutorial_ports.h"

namespace moonhop {

namespace {
void TraceStep(const char* routine, int step) {
    engine::trace::Emit("tutorial", {{"routine", routine}, {"step", step}});
}

/// Switches the UI input back on when a tutorial routine ends in any way, stopped midway
/// included (the manager stops its routines at game over and at every stage set-up), so the
/// buttons never stay dead.
struct UiInputRestore {
    engine::UiInputSwitch& input;
    ~UiInputRestore() { input.Set(true); }
};
}  // namespace

struct GameManager::TutorialInput {
    engine::UiInputSwitch input;
};

GameManager::GameManager() : tutorialUiInput(std::make_unique<TutorialInput>()) {
    progress.currentCourse = [this] { return course.CurrentCourse(); };
}
GameManager::~GameManager() = default;

void GameManager::TutorialProcess(int idx, engine::GameObject* target) {
    if (idx == 0) StartTutorialJump();
    else if (idx == 1) StartRoutine(TutorialJumpingBlock(target));
}

void GameManager::StartTutorialJump() {
    // A second start (a resume) replaces the first rather than freezing the frog twice.
    if (IsRunning(tutorialJumpRoutine)) StopRoutine(tutorialJumpRoutine);
    tutorialJumpRoutine = StartRoutine(TutorialJump());
}

engine::Routine GameManager::TutorialJump() {
    SendEvent(EventType_Zarvo::TUTORIAL_2_IN_STAGE_1);
    tutorialUiInput->input.Set(false);
    UiInputRestore restore{tutorialUiInput->input};
    TraceStep("TutorialJump", 1);
    co_await engine::WaitUntil([this] { return _playerState == PlayerState::PLAYING; });
    co_await engine::WaitRealSeconds(WS_TUTORIAL);
    if (engine::Rigidbody2D* body = frog ? frog->Body() : nullptr) {
        body->Sleep();
        body->SetBodyType(engine::BodyType::Static);
    }
    TraceStep("TutorialJump", 3);
    co_await engine::NextFrame();
    if (tutorialMask && frog) tutorialMask->FadeMask(&frog->FrogObject());
    if (screens) screens->ShowTutorialHand(true);
    co_await engine::WaitRealSeconds(WS_TUTORIAL);
    if (tutorialManager) tutorialManager->ShowTutorial(TUTORIAL_FIRST_JUMP);
    TraceStep("TutorialJump", 5);
    co_await engine::WaitUntil([this] { return isTutorialFirstJumpClear; });
    if (tutorialMask) tutorialMask->ResetMask();
    if (screens) screens->ShowTutorialHand(false);
    tutorialUiInput->input.Set(true);
    isTutorialFirstJumpClear = false;
    TraceStep("TutorialJump", 6);
}

engine::Routine GameManager::TutorialJumpingBlock(engine::GameObject* target) {
    tutorialTarget.Reset(target);
    tutorialUiInput->input.Set(false);
    UiInputRestore restore{tutorialUiInput->input};
    if (tutorialMask) tutorialMask->FadeMask(tutorialTarget.Get());
    engine::Time::SetTimeScale(ZERO_SCALE_FACTOR);
    TraceStep("TutorialJumpingBlock", 1);
    co_await engine::WaitRealSeconds(WS_TUTORIAL);
    co_await engine::WaitUntil([] { return engine::Input::TouchCount() > 0; });
    if (tutorialMask) tutorialMask->FadeMask(tutorialTarget.Get());
    co_await engine::WaitUntil([this] { return !tutorialMask || tutorialMask->IsFadeInAvailable(); });
    SetTimeScale(ORIGIN_SCALE_FACTOR);
    tutorialUiInput->input.Set(true);
    isJumpingBlockRaised = false;
    bool listening = listenJumpingBlockEvent && listenJumpingBlockEvent([this] { isJumpingBlockRaised = true; });
    TraceStep("TutorialJumpingBlock", 4);
    // Without a springy block in the scene nothing could ever raise the event.
    if (listening) co_await engine::WaitUntil([this] { return isJumpingBlockRaised; });
    tutorialUiInput->input.Set(false);
    if (clearJumpingBlockEvent) clearJumpingBlockEvent();
    co_await engine::WaitRealSeconds(WS_TUTORIAL);
    tutorialUiInput->input.Set(true);
    TraceStep("TutorialJumpingBlock", 6);
}

}  // namespace moonhop
