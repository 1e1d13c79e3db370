// The frog's life over a stage: set-up, jumps, contacts, facing, the flight into the moon,
// death and revive. Touch handling is in frog_touch.cpp, the look in frog_look.cpp.
#include "playfield/frog/frog.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"
#include "game/game_manager/game_manager.h"
#include "playfield/pieces/piece_support.h"
#include "services/comfort/play_options.h"
#include "services/sound/sound_type.h"

namespace moonhop {

namespace {
GameManager* Manager() { return GameManager::Instance(); }

// Without a game manager the state is NONE, so OnFixedStep leaves the facing alone.
PlayerState CurrentState() {
    auto* gm = Manager();
    return gm ? gm->_playerState : PlayerState::NONE;
}

}  // namespace

// The trail search includes inactive objects because the builder leaves the trail switched off.
// initScale is the unmirrored scale from which ApplyFacing and Initialize work; without a body
// object here it stays at 1, 1, 1.
void Frog::OnCreate() {
    rb.Reset(Object().GetComponent<engine::Rigidbody2D>());
    trail.Reset(Object().GetComponentInChildren<engine::TrailRenderer>(true));
    if (auto* body = frogBody.Get()) initScale = body->transform().LocalScale();
}

// The main camera registers when it is enabled, which may come after this frog is created.
void Frog::OnStart() { cam.Reset(engine::Camera::Main()); }

void Frog::Initialize() {
    InitTrail();
    // The ending flight is stopped before the position is set, since it writes the position itself
    // every frame. If one was running, this also deactivates the frog.
    StopClearProcess();
    transform().SetPosition(INIT_POS);
    transform().SetRotation(0);
    if (auto* body = frogBody.Get()) {
        body->transform().SetLocalRotation(0);
        body->transform().SetLocalScale(initScale);
    }
    if (auto* body = rb.Get()) {
        body->Sleep();
        // StageClearProcess leaves the body kinematic, so it is made dynamic again. With
        // simulation off the frog then hangs at INIT_POS.
        body->SetBodyType(engine::BodyType::Dynamic);
        body->SetSimulated(false);
    }
    isTouchStart = isShowingFrog = false;
    prevVel = initMousePos = currMousePos = tempDir = fireDir = newScale = tempVelocity = tempVelocity_normalized = {};
    tempLookingAngle = firePower = perc = signValue = 0;
    if (auto* collider = m_FrogCollider.Get()) collider->SetEnabled(true);
    ToggleFrogAppearance(false);
    ChangeFace(FrogFace::IDLE);
    if (auto* gm = Manager()) SetFrogSkin(gm->SkinIdx());
    TogglePointer(true);
    hitCount = 0;
}

// This saves the velocity sampled at the last fixed step, not the body's present one.
void Frog::StoreCurrVelocity() { prevVel = tempVelocity; }

// The stored velocity is used up here: a second call without a new store sets the body's velocity
// to zero.
void Frog::RestoreVelocity() {
    if (auto* body = rb.Get()) body->SetVelocity(prevVel.XY());
    prevVel = {};
}

void Frog::Jump(engine::Vec2 dir, float power, bool resetPos, engine::Vec2 resetPosition) {
    if (auto* a = anim.Get(); a && a->IsInState(DIE_STATE)) return;
    auto* body = rb.Get();
    // The old velocity is wiped before the impulse, so a falling frog jumps just as far as one at
    // rest, and repeated jumps don't add up.
    if (body) body->SetVelocity({});
    if (resetPos) {
        transform().SetPosition({resetPosition.x, resetPosition.y, 0});
    } else {
        ShowPooledEffect(EFFECT_FART, transform().Position());
    }
    ChangeFace(FrogFace::JUMPING);
    PlayEffect(SoundType::JUMP_0, 4);
    if (body) body->AddImpulse(dir * power);
    engine::trace::Emit("jump", {{"dir", dir}, {"power", power}});
    // While any input is still held, its start and current points are kept; the aim and its power
    // are cleared in either case.
    if (!engine::Input::AnyHeld()) initMousePos = currMousePos = {};
    tempDir = fireDir = {};
    firePower = perc = 0;
}

void Frog::OnCollisionEnter(const engine::Contact& contact) {
    PlayEffect(SoundType::BOUNCE_0, 2);
    ChangeFace(FrogFace::BOUNCE);
    engine::Vec3 at = contact.hasPoint ? engine::Vec3(contact.point, 0) : transform().Position();
    ShowPooledEffect(EFFECT_BOUNCE, {at.x, at.y, 0});
    hitCount += 1;
    engine::trace::Emit("bounce", {{"x", at.x}, {"y", at.y}, {"hits", hitCount}});
}

// The sample taken here serves ApplyFacing, StoreCurrVelocity and the wait in StageClearProcess
// for the frog to stop rising. It is zero without a body.
void Frog::OnFixedStep() {
    auto* body = rb.Get();
    tempVelocity = body ? engine::Vec3(body->Velocity(), 0) : engine::Vec3{};
    if (CurrentState() == PlayerState::PLAYING) ApplyFacing();
}

// The scale mirrors the body to left or right and the rotation tilts it along the path, by 45
// degrees at most. With an initScale.x of 1, a velocity of (1, 2) has an angle of about 63
// degrees: newScale.x becomes -1, signValue -1 and the rotation 45 * -1 * -1 = 45, so the frog
// looks up and right. For (-1, 2) the scale stays 1 and the rotation is -45, up and left.
void Frog::ApplyFacing() {
    auto* body = frogBody.Get();
    if (!body) return;
    newScale = initScale;
    tempVelocity_normalized = tempVelocity.Normalized();
    engine::Vec2 n = tempVelocity_normalized.XY();
    tempLookingAngle = std::fabs(engine::Vec2::SignedAngle({1, 0}, n));
    // A zero vector has no direction. Angle 0 makes a motionless frog face right and stand level.
    if (n == engine::Vec2{}) tempLookingAngle = 0;
    newScale.x = tempLookingAngle > PERPENDICULAR_ANGLE ? initScale.x : -initScale.x;
    body->transform().SetLocalScale(newScale);
    signValue = n.y > 0 ? -1.0f : (n.y < 0 ? 1.0f : -1.0f);
    if (tempLookingAngle > LOOKING_ANGLE_CONSTRAINT && tempLookingAngle < 180.0f - LOOKING_ANGLE_CONSTRAINT) {
        body->transform().SetLocalRotation(LOOKING_ANGLE_CONSTRAINT * signValue * newScale.x);
        return;
    }
    // Within 45 degrees of level the body's forward axis (-x, mirrored by the scale) follows
    // the path exactly.
    engine::Vec2 forward{-newScale.x, 0};
    body->transform().SetLocalRotation(n == engine::Vec2{} ? 0 : engine::Vec2::SignedAngle(forward, n));
}

void Frog::StageClear() { stageClearRoutine = StartRoutine(StageClearProcess()); }

// The frog keeps its normal physics until it stops rising or the ending scene is ready. It then
// turns kinematic, so gravity can't pull it down while it waits for the scene. The manager is
// looked up again after each suspension, as it may have changed between frames.
engine::Routine Frog::StageClearProcess() {
    auto* gm = Manager();
    if (gm && gm->cam) gm->cam->PlayEndingScene();
    while (tempVelocity.y > 0 && !(Manager() && Manager()->State().IsEndingSceneReady())) co_await engine::NextFrame();
    if (auto* body = rb.Get()) {
        body->SetBodyType(engine::BodyType::Kinematic);
        body->SetFullKinematicContacts(true);
    }
    while (!(Manager() && Manager()->State().IsEndingSceneReady())) co_await engine::NextFrame();
    flightT = 0;
    float cameraY = cam.Get() ? cam->transform().Position().y : transform().Position().y;
    // The flight starts 10 units below the camera, wherever the frog was. Both ends are fixed
    // here; without a moonGrowPoint they are the same and the frog stays put until the time is up.
    engine::Vec2 from{0, cameraY - 10};
    engine::Vec2 to = moonGrowPoint.Get() ? moonGrowPoint->transform().Position().XY() : from;
    for (;;) {
        // The end is tested before the step, so the final position is shown for a frame before the
        // frog is hidden.
        if (flightT >= 1) {
            Object().SetActive(false);
            break;
        }
        // With reduced motion the flight is slower and eases in as well as out.
        const bool gentle = play_options::IsOn(PlayOption::REDUCED_MOTION);
        // A flight takes 1 / 1.75, about 0.57 seconds of game time, or 0.83 when gentle. Halfway
        // through, the normal curve has covered 0.71 of the path and the gentle one 0.5. The
        // option is read every frame, so a change takes effect in mid-flight.
        flightT += (gentle ? GENTLE_FLIGHT_SPEED : FLIGHT_SPEED) * engine::Time::DeltaTime();
        float eased = gentle ? engine::mathf::SmoothStep01(flightT) : std::sin(flightT * engine::PI * 0.5f);
        transform().SetPosition({engine::Vec2::Lerp(from, to, engine::mathf::Clamp01(eased)), 0});
        co_await engine::NextFrame();
    }
}

void Frog::StopClearProcess() {
    // A flight that ended, or was stopped when the frog was deactivated, leaves its handle
    // behind: only a flight still under way hides the frog.
    const bool flying = IsRunning(stageClearRoutine);
    StopRoutine(stageClearRoutine);
    stageClearRoutine = {};
    if (flying) Object().SetActive(false);
}

void Frog::Die() {
    TogglePointer(false);
    StartRoutine(DieProcess());
}

engine::Routine Frog::DieProcess() {
    // With the collider off, the dying frog can't bounce or add to hitCount.
    // RestartFrogInDeathPoint and Initialize turn it back on.
    if (auto* collider = m_FrogCollider.Get()) collider->SetEnabled(false);
    if (auto* body = rb.Get()) body->Sleep();
    if (auto* a = anim.Get()) a->SetTrigger(DIE_STATE);
    engine::trace::Emit("death", {{"x", transform().Position().x}, {"y", transform().Position().y}});
    co_await engine::WaitUntil([this] { return IsDyingPlayedThrough(); });
    Object().SetActive(false);
}

// The wait in DieProcess polls this, and each poll also puts a woken body back to sleep, so the
// frog doesn't drift while it dies. The state is checked along with the time because another
// state's time may already be past 1 before the trigger takes effect.
bool Frog::IsDyingPlayedThrough() {
    if (auto* body = rb.Get(); body && body->IsAwake()) body->Sleep();
    auto* a = anim.Get();
    // Without a face animator there is nothing to wait for.
    return !a || !a->Controller() || (a->IsInState(DIE_STATE) && a->NormalizedTime() > 1.0f);
}

// The position is left alone, so the frog resumes where it died. This doesn't activate the object,
// which DieProcess switches off at its end.
void Frog::RestartFrogInDeathPoint() {
    if (auto* collider = m_FrogCollider.Get()) collider->SetEnabled(true);
    transform().SetRotation(0);
    if (auto* body = rb.Get()) body->Sleep();
}

}  // namespace moonhop
