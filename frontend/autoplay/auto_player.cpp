#include "frontend/autoplay/auto_player.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/platform_events.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "frontend/autoplay/control_tap.h"
#include "frontend/autoplay/state_hash.h"
#include "frontend/screens/screen_builders.h"
#include "frontend/screens/screen_director.h"
#include "frontend/ui_shell/ui_manager.h"
#include "game/game_manager/game_manager.h"
#include "game/look/fader.h"
#include "platform/ads_kit.h"
#include "playfield/frog/frog.h"
#include "progression/daily_reward/daily_reward.h"
#include "services/tuning/tuning.h"

namespace moonhop {

namespace {
constexpr int64_t FINGER = 9;                     // the platform finger the player uses
const engine::Vec2 ANCHOR_FRACTION{0.5f, 0.72f};  // where its drags begin, as a share of the screen
constexpr int64_t AIM_FRAMES = 2;                 // frames from press to full drag
constexpr int64_t HOLD_FRAMES = 2;                // frames the aim is held before the release
constexpr int64_t TAP_PAUSE = 40;                 // frames to let a screen settle after a tap
constexpr float APEX_SPEED = 0.4f;                // rising slower than this counts as the top of a jump
constexpr float DOOM_LOOKAHEAD = 0.35f;           // seconds of the current flight checked for danger
constexpr float DEAD_LINE_MARGIN = 1.0f;          // how far under the view the frog is lost
constexpr int64_t TUTORIAL_RETRY = 45;            // frames between aims while the tutorial holds the frog
constexpr float TUTORIAL_PULL = 1.1f;             // the tutorial's pull, as a share of full power
constexpr float PROGRESS = 1.0f;                  // a rise that counts as getting somewhere
constexpr size_t STUCK_JUMPS = 5;                 // jumps without progress after which the frog is stuck
constexpr size_t AIMS_REMEMBERED = 12;
constexpr int64_t UNSAFE_WAIT = 6;  // frames to let a mover pass when no aim is safe yet
// Frames a jump is given to carry the frog before the next one, unless the flight turns deadly:
// re-aiming at once, over and over, holds the frog where it is.
constexpr int64_t SETTLE_FRAMES = 10;
// A frog that gains no height for this many frames is stuck: it jumps at random for a while,
// then the stage is given up (pause, home, play again from the bottom). A stage given up this
// often in a row ends the run, so no course can hold the player for ever.
constexpr int64_t STUCK_FRAMES = 900;
constexpr int64_t GIVE_UP_FRAMES = 3600;
constexpr int GIVE_UPS_BEFORE_STOPPING = 3;
constexpr int STOPPED_STUCK_EXIT = 3;

}  // namespace

void AutoPlayer::OnStart() {
    if (auto* gm = GameManager::Instance()) {
        startCoins = gm->CurrCoin();
        startJewels = gm->CurrJewel();
    }
}

engine::Vec2 AutoPlayer::ScreenPixels() const {
    auto* camera = engine::Camera::Main();
    return camera ? camera->ScreenPixels() : engine::Vec2{1080, 1920};
}

engine::Vec2 AutoPlayer::DragAnchor() const {
    engine::Vec2 screen = ScreenPixels();
    return {screen.x * ANCHOR_FRACTION.x, screen.y * ANCHOR_FRACTION.y};
}

void AutoPlayer::OnUpdate() {
    auto* gm = GameManager::Instance();
    auto* frog = gm ? dynamic_cast<Frog*>(gm->frog) : nullptr;
    if (!gm || !frog || finished) return;
    // A player does not play an app that is away in the background.
    if (engine::Engine::Current().AppInBackground()) return;
    summary.coins = gm->CurrCoin() - startCoins;
    summary.jewels = gm->CurrJewel() - startJewels;
    Observe(*gm);
    if (finished) return;
    int64_t now = engine::Time::FrameCount();
    while (nextStep < steps.size() && steps[nextStep].frame <= now) {
        const Step& step = steps[nextStep++];
        engine::PushFingerEvent(step.kind, FINGER, step.position, ScreenPixels());
    }
    if (nextStep < steps.size() || now < waitUntil) return;
    Decide(*gm, *frog);
}

void AutoPlayer::Observe(GameManager& gm) {
    PlayerState state = gm._playerState;
    if (state == lastState) return;
    if (state == PlayerState::STAGECLEAR) summary.stages += 1;
    if (state == PlayerState::GAMEOVER) summary.deaths += 1;
    // Every climb starts from the bottom: heights of an earlier one say nothing about this one.
    if (state == PlayerState::GAMEOVER || state == PlayerState::READY) ForgetProgress();
    if (state == PlayerState::PLAYING && lastState == PlayerState::READY) summary.jumps += 1;  // the launch
    lastState = state;
    if (stageBudget > 0 && summary.stages >= stageBudget) Finish();
}

bool AutoPlayer::HandleDailyReward() {
    engine::RectTransform* overlay = UIManager::OverlayCanvas();
    engine::GameObject* popup = overlay ? overlay->Object().Find(UIManager::DAILY_REWARD) : nullptr;
    auto* reward = popup && !popup->IsDestroyed() ? popup->GetComponent<DailyReward>() : nullptr;
    if (!reward) return false;
    // As a player would: collect what is on offer, or close the countdown, once the show is over.
    if (reward->IsInteractable()) TapIfUsable(popup->FindDescendant("RewardButton"));
    return true;
}

bool AutoPlayer::WheelOnScreen() {
    engine::RectTransform* canvas = UIManager::RouletteCanvas();
    engine::GameObject* wheel = canvas ? canvas->Object().Find(UIManager::ROULETTE) : nullptr;
    return wheel && !wheel->IsDestroyed();
}

void AutoPlayer::Decide(GameManager& gm, Frog& frog) {
    if (auto* ads = AdsKit::Current(); ads && ads->IsShowing()) {
        // Watched to its end, as a player would for a reward: closable only then.
        TapIfUsable(engine::FindObject(AD_CLOSE_CONTROL));
        return;
    }
    if (gm.fader && gm.fader->isPlaying) return;
    if (HandleDailyReward() || WheelOnScreen()) return;
    ScreenDirector* screens = ScreensOf(gm);
    if (!screens) return;
    switch (gm._playerState) {
        case PlayerState::DEFAULT: {
            auto& menu = *screens->toggleUI[static_cast<size_t>(UIState::MAINMENU)].Get();
            TapIfUsable(menu.FindDescendant("PlayButton"));
            break;
        }
        case PlayerState::READY:
        case PlayerState::PLAYING:
            if (HandleStuck(gm)) break;
            if (gm.State().IsTutorialPause() && gm._playerState == PlayerState::PLAYING) {
                // The tutorial holds the frog in mid-air until a proper aimed release: straight
                // up, past full power, measured in the world so that any screen shape gets it.
                Pull({0, 1}, TUTORIAL_PULL * Frog::FORCE_LIMIT_MAX);
                waitUntil = engine::Time::FrameCount() + TUTORIAL_RETRY;
                summary.jumps += 1;
            } else if (gm.IsFrogControllable()) {
                PlayJump(gm, frog);
            }
            break;
        case PlayerState::STAGECLEAR: {
            auto& clear = *screens->toggleUI[static_cast<size_t>(UIState::STAGECLEAR)].Get();
            TapIfUsable(clear.FindDescendant(CONTINUE_BUTTON_NAME));
            break;
        }
        case PlayerState::PAUSING: {
            // Only a stuck frog pauses; the stage is given up for the lobby.
            auto& pause = *screens->toggleUI[static_cast<size_t>(UIState::PAUSE)].Get();
            TapIfUsable(pause.FindDescendant("HomeButton"));
            break;
        }
        case PlayerState::GAMEOVER:
            // A revive when one is offered: the ad is watched to its end above.
            if (auto* revive = screens->reviveButton.Get(); revive && TapIfUsable(&revive->Object())) break;
            if (auto* button = screens->continueButton.Get(); button && button->Enabled())
                TapIfUsable(&button->Object());
            break;
        default: break;
    }
}

void AutoPlayer::PlayJump(GameManager& gm, Frog& frog) {
    engine::Rigidbody2D* body = frog.Body();
    auto* camera = engine::Camera::Main();
    if (!body || !camera) return;
    JumpSituation s;
    s.frog = frog.transform().Position().XY();
    s.frogRadius = Tuning::Current().frog.colliderRadius;
    s.gravity = -engine::Physics2D::Gravity().y * Tuning::Current().frog.gravityScale;
    s.deadLineY = camera->transform().Position().y - camera->orthographicSize - DEAD_LINE_MARGIN;
    s.self = frog.m_FrogCollider.Get();
    bool atStart = gm._playerState == PlayerState::READY;
    engine::Vec2 velocity = body->Simulated() ? body->Velocity() : engine::Vec2{};
    // Asked at most once: the world stands still while the player decides.
    std::optional<bool> doomed;
    auto flightDoomed = [&] {
        if (!doomed) doomed = planner.IsFlightDoomed(s, velocity, DOOM_LOOKAHEAD);
        return *doomed;
    };
    if (!atStart) {
        bool nearTop = velocity.y < APEX_SPEED;
        bool settling = engine::Time::FrameCount() < lastJumpFrame + SETTLE_FRAMES;
        if ((!nearTop || settling) && !flightDoomed()) return;
    } else {
        s.minPower = Frog::STARTING_FORCE_MIN;
    }
    if (s.frog.y > bestHeight + PROGRESS) {
        bestHeight = s.frog.y;
        progressFrame = engine::Time::FrameCount();
        aimsSinceProgress.clear();
    }
    if (aimsSinceProgress.size() >= STUCK_JUMPS) s.fruitless = aimsSinceProgress;
    JumpPlan plan = planner.Plan(s);
    if (!plan.safe && !atStart && !flightDoomed()) {
        // Nothing safe yet, and staying put is: wait for a mover to pass or the fall to open a way.
        waitUntil = engine::Time::FrameCount() + UNSAFE_WAIT;
        return;
    }
    NoteJump(s.frog.y, plan.dir);
    Pull(plan.dir, plan.power);
    if (!atStart) summary.jumps += 1;
}

void AutoPlayer::Pull(engine::Vec2 dir, float power) {
    auto* camera = engine::Camera::Main();
    if (!camera) return;
    // Drag away from the jump, like a slingshot: the pull's length sets the power.
    float units = std::sqrt(power / Frog::FORCE_MULTIPLIER);
    float pixelsPerUnit = ScreenPixels().y / (2 * camera->orthographicSize);
    engine::Vec2 anchor = DragAnchor();
    Gesture(anchor, anchor + engine::Vec2{-dir.x, dir.y} * (units * pixelsPerUnit));
}

void AutoPlayer::NoteJump(float height, engine::Vec2 dir) {
    lastJumpFrame = engine::Time::FrameCount() + AIM_FRAMES + HOLD_FRAMES;
    if (height > bestHeight) bestHeight = height;
    if (aimsSinceProgress.size() >= AIMS_REMEMBERED) aimsSinceProgress.erase(aimsSinceProgress.begin());
    aimsSinceProgress.push_back(dir);
}

void AutoPlayer::ForgetProgress() {
    bestHeight = -1e9f;
    progressFrame = engine::Time::FrameCount();
    aimsSinceProgress.clear();
}

bool AutoPlayer::HandleStuck(GameManager& gm) {
    const int64_t now = engine::Time::FrameCount();
    const int64_t still = now - progressFrame;
    if (gm._playerState != PlayerState::PLAYING || still < STUCK_FRAMES) return false;
    if (still < GIVE_UP_FRAMES) {
        if (!gm.IsFrogControllable() || now < lastJumpFrame + SETTLE_FRAMES) return false;
        auto* frog = dynamic_cast<Frog*>(gm.frog);
        if (!frog) return false;
        JumpAtRandom(*frog);
        return true;
    }
    const int stage = gm.CurrStage();
    timesGivenUp = stage == givenUpOnStage ? timesGivenUp + 1 : 1;
    givenUpOnStage = stage;
    engine::trace::Emit("autoplay", {{"stuck", stage}, {"frames", still}, {"given_up", timesGivenUp}});
    ForgetProgress();
    if (timesGivenUp > GIVE_UPS_BEFORE_STOPPING) {
        std::fprintf(stderr, "moonhop: the built-in player cannot clear stage %d; stopping\n", stage);
        Finish();
        engine::Engine::Current().RequestQuit(STOPPED_STUCK_EXIT);
        return true;
    }
    ScreenDirector* screens = ScreensOf(gm);
    TapIfUsable(screens && screens->pauseButton.Get() ? &screens->pauseButton->Object() : nullptr);
    return true;
}

void AutoPlayer::JumpAtRandom(Frog& frog) {
    const float angle = flail.Range(0.0f, 2.0f * 3.14159265f);
    const engine::Vec2 dir{std::cos(angle), std::sin(angle)};
    const float power = flail.Range(Frog::FORCE_LIMIT_MIN, Frog::FORCE_LIMIT_MAX);
    NoteJump(frog.transform().Position().y, dir);
    Pull(dir, power);
    summary.jumps += 1;
}

void AutoPlayer::Gesture(engine::Vec2 from, engine::Vec2 to) {
    int64_t now = engine::Time::FrameCount();
    steps.clear();
    nextStep = 0;
    steps.push_back({now, engine::InputEvent::Kind::FingerDown, from});
    steps.push_back({now + AIM_FRAMES, engine::InputEvent::Kind::FingerMove, to});
    steps.push_back({now + AIM_FRAMES + HOLD_FRAMES, engine::InputEvent::Kind::FingerUp, to});
}

bool AutoPlayer::TapIfUsable(engine::GameObject* control) {
    if (!IsUsable(control)) return false;
    Tap(*control);
    return true;
}

void AutoPlayer::Tap(engine::GameObject& control) {
    auto center = ControlScreenCenter(control);
    if (!center) return;
    engine::Vec2 at = *center;
    int64_t now = engine::Time::FrameCount();
    steps.clear();
    nextStep = 0;
    steps.push_back({now, engine::InputEvent::Kind::FingerDown, at});
    steps.push_back({now + 2, engine::InputEvent::Kind::FingerUp, at});
    waitUntil = now + TAP_PAUSE;
}

void AutoPlayer::OnDestroy() {
    if (!finished) Finish();
}

void AutoPlayer::Finish() {
    finished = true;
    summary.frames = engine::Time::FrameCount();
    summary.seconds = engine::Time::RealNow();
    std::printf(
        "{\"stages\":%d,\"deaths\":%d,\"jumps\":%d,\"coins\":%d,\"jewels\":%d,\"frames\":%lld,\"seconds\":%.2f,"
        "\"hash\":\"%016llx\"}\n",
        summary.stages, summary.deaths, summary.jumps, summary.coins, summary.jewels,
        static_cast<long long>(summary.frames), summary.seconds,
        static_cast<unsigned long long>(StateHash::LatestValue()));
    std::fflush(stdout);
    if (stageBudget > 0 && summary.stages >= stageBudget) engine::Engine::Current().RequestQuit(0);
}

}  // namespace moonhop
