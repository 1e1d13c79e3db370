// Touch handling: the first finger down steers; a held touch slows the world and charges a
// slingshot jump from where it began; the release throws the frog. Keys, a controller or the
// one switch charge the same jump through `AimControls` while no finger steers.
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"
#include "game/game_manager/game_roles.h"
#include "game/game_manager/play_flow_port.h"
#include "game/jump/slingshot_aim.h"
#include "game/play_state/play_state_machine.h"
#include "playfield/frog/frog.h"
#include "progression/daily_missions/daily_mission_manager.h"
#include "services/comfort/play_options.h"

namespace moonhop {

void Frog::OnUpdate() {
    auto* state = game::State();
    controllable = state && state->IsFrogControllable();
    if (controllable) {
        const bool oneSwitch = play_options::IsOn(PlayOption::ONE_SWITCH);
        // With one switch a finger is the switch, not a drag; and a finger laid down while
        // a key charges waits until it is lifted and pressed again.
        if (!oneSwitch && !controlsCharging) HandleTouch();
        if (oneSwitch || !IsFingerSteering()) HandleAimControls(oneSwitch);
    } else {
        ResetFiring();
        // A finger held while the frog cannot be steered (across a pause, say) is forgotten,
        // so it steers nothing until it lifts and a new touch begins; so is a key.
        ClearTouches();
        aimControls.Cancel();
        controlsCharging = false;
        isTouchStart = false;
    }
}

bool Frog::IsFingerSteering() const { return isTouchStart && !controlsCharging; }

void Frog::HandleAimControls(bool oneSwitch) {
    const AimControls::Reading reading = aimControls.Update(engine::Time::UnscaledDeltaTime(), oneSwitch);
    switch (reading.phase) {
        case AimControls::Phase::Idle: return;
        case AimControls::Phase::Pressed:
            if (isTouchStart) return;  // a finger already charges
            controlsCharging = true;
            BeginCharge();
            ChargeFromPull(reading.pull);
            return;
        case AimControls::Phase::Held:
            if (controlsCharging) ChargeFromPull(reading.pull);
            return;
        case AimControls::Phase::Released:
            if (!controlsCharging) return;
            controlsCharging = false;
            OnEndTouch();
            return;
    }
}

void Frog::ChargeFromPull(engine::Vec2 pull) { SetAim(slingshot::FromPull(pull)); }

void Frog::SetAim(const slingshot::Aim& aim) {
    tempDir = aim.tempDir;
    fireDir = aim.fireDir;
    firePower = aim.firePower;
    perc = firePower / FORCE_LIMIT_MAX;
}

void Frog::OnLateUpdate() {
    // Runs after the updates, so the arrow starts from the frog's position for this frame.
    if (controllable) UpdatePointer((fireDir * firePower).XY());
}

void Frog::ResetFiring() {
    firePower = perc = 0;
    // A zero initMousePos also means that no drag has started, which is what OnBeginTouch tests.
    initMousePos = currMousePos = tempDir = fireDir = {};
}

void Frog::ClearTouches() {
    m_TouchHandler.clear();
    m_ValidFingerIDs.clear();
}

// The map holds the latest state of each listed finger, and the ID list holds the order in which
// they came down. The front of that list steers.
void Frog::HandleTouch() {
    int count = engine::Input::TouchCount();
    if (count == 0) {
        ClearTouches();
        return;
    }
    for (int i = 0; i < count; ++i) {
        const engine::Touch& touch = engine::Input::GetTouch(i);
        bool listed = m_TouchHandler.contains(touch.fingerId);
        if (touch.phase == engine::TouchPhase::Began) {
            m_TouchHandler[touch.fingerId] = touch;
            // A finger that reports Began twice refreshes its entry but is not listed a second
            // time.
            if (!listed) m_ValidFingerIDs.push_back(touch.fingerId);
        } else if (listed) {
            m_TouchHandler[touch.fingerId] = touch;
        }
    }
    // A finger already down when control returned was never listed, so it steers nothing.
    if (m_ValidFingerIDs.empty()) return;
    // Taken as a copy, so it does not depend on the map entry that ClearTouches removes.
    const engine::Touch steering = m_TouchHandler[m_ValidFingerIDs.front()];
    switch (steering.phase) {
        case engine::TouchPhase::Began: OnBeginTouch(steering); break;
        case engine::TouchPhase::Ended:
        // A cancelled touch takes the same path as a lifted one. All fingers are forgotten
        // afterwards, so a second finger still down does not take over the steering.
        case engine::TouchPhase::Canceled:
            OnEndTouch();
            ClearTouches();
            break;
        default: OnTouch(steering); break;
    }
}

void Frog::OnBeginTouch(const engine::Touch& touch) {
    BeginCharge();
    if (initMousePos == engine::Vec3{}) initMousePos = {touch.position, 0};
}

void Frog::BeginCharge() {
    isTouchStart = true;
    if (auto* flow = game::Flow()) flow->ToggleSlowMotion(true);
    if (auto* p = pointer.Get()) p->SetActive(true);
    if (currFace != FrogFace::STANBY) ChangeFace(FrogFace::STANBY);
}

engine::Vec3 Frog::ScreenToWorld(engine::Vec3 screen) const {
    auto* camera = cam.Get();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void Frog::OnTouch(const engine::Touch& touch) {
    if (!isTouchStart) return;
    currMousePos = {touch.position, 0};
    SetAim(slingshot::FromDrag(ScreenToWorld(initMousePos), ScreenToWorld(currMousePos)));
}

void Frog::OnEndTouch() {
    if (auto* p = pointer.Get()) p->SetActive(false);
    auto* flow = game::Flow();
    auto* state = game::State();
    if (flow) flow->ToggleSlowMotion(false);
    if (flow && state && state->State() == PlayerState::READY) {
        if (slingshot::CanLaunch(fireDir, firePower)) {
            flow->FrogFirstFire();
            if (!isShowingFrog) {
                isShowingFrog = true;
                flow->PlayMoonAnimation(MoonAnimation::EGG_EXPLOSION);
                ToggleFrogAppearance(true);
                if (auto* t = trail.Get()) t->Object().SetActive(true);
            }
            if (auto* body = rb.Get(); body && !body->Simulated()) body->SetSimulated(true);
            Jump(fireDir.XY(), firePower, false, {});
        }
        ResetFiring();
        isTouchStart = false;
        return;
    }
    Jump(fireDir.XY(), firePower, false, {});
    if (auto* missions = DailyMissionManager::Instance()) missions->UpdateProgress(DailyMission::JUMP, 1);
    isTouchStart = false;
}

}  // namespace moonhop
