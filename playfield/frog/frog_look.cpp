// The frog's look: the aim pointer, faces, skin and trails.
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderable.h"
#include "engine/render/trail_renderer.h"
#include "game/game_manager/game_roles.h"
#include "game/play_state/play_state_machine.h"
#include "game/progress/progress_store.h"
#include "playfield/frog/frog.h"
#include "playfield/pools/object_pool_manager.h"

namespace moonhop {

namespace {
// Indexed by the FrogFace value, so the order must match that enum, with DIE last. The spellings
// are the trigger names sent to the animator.
constexpr const char* FACE_TRIGGERS[] = {"idle", "stanby", "jump", "bounce", "die"};
constexpr float HEAD_GROWTH = 4.0f;  // the tip's glow is full from a quarter of the charge

// Without a state machine this gives NONE, which matches neither branch of InitTrail.
PlayerState CurrentState() {
    auto* state = game::State();
    return state ? state->State() : PlayerState::NONE;
}

// Wipes what a trail has already drawn, so a reused one doesn't show streaks from its last flight.
void ClearTrailsUnder(engine::GameObject& root) {
    std::vector<engine::TrailRenderer*> trails;
    root.GetComponentsInChildren(trails, true);
    for (auto* t : trails) t->Clear();
    std::vector<engine::ParticleSystem*> particles;
    root.GetComponentsInChildren(particles, true);
    for (auto* p : particles) p->Clear();
}
}  // namespace

void Frog::UpdatePointer(engine::Vec2 fireForce) { UpdatePointer(fireForce, perc); }

// Runs from OnLateUpdate while the frog can be steered, and does nothing while the pointer is
// switched off. Half a charge stretches the body to half of POINTER_LENGTH_MAX; width and depth
// keep their stored scale.
void Frog::UpdatePointer(engine::Vec2 fireForce, float percent) {
    auto* p = pointer.Get();
    if (!p || !p->ActiveSelf()) return;
    if (auto* body = pointerBody.Get()) {
        body->transform().SetLocalScale(
            {modifiedPointerScale.x, engine::mathf::Lerp(0, POINTER_LENGTH_MAX, percent), modifiedPointerScale.z});
        modifiedPointerScale = body->transform().LocalScale();
    }
    if (auto* head = pointerHead.Get(); head && pointerHeadPos.Get()) {
        head->transform().SetPosition(pointerHeadPos->transform().Position());
        // No glow at the tip of an arrow that has no length yet.
        float glow = engine::mathf::Clamp01(percent * HEAD_GROWTH);
        head->transform().SetLocalScale({glow, glow, 1});
    }
    // A zero force has no direction, so the arrow keeps its last rotation. A force straight up
    // means no turn.
    if (fireForce != engine::Vec2{}) p->transform().SetRotation(engine::Vec2::SignedAngle({0, 1}, fireForce));
    p->transform().SetPosition(transform().Position());
}

// Both switching on and switching off drop the charge and the stretch, so the next aim doesn't
// start from an old length.
void Frog::TogglePointer(bool isOn) {
    if (auto* p = pointer.Get()) p->SetActive(isOn);
    perc = 0;
    modifiedPointerScale = engine::Vec3::One();
    if (auto* body = pointerBody.Get()) body->transform().SetLocalScale(engine::Vec3::One());
}

void Frog::ToggleFrogAppearance(bool isOn) {
    // The rig's slots appear when its skeleton starts, so the list is gathered on use.
    frogRenderer.clear();
    if (auto* body = frogBody.Get()) body->GetComponentsInChildren(frogRenderer, true);
    for (auto* renderer : frogRenderer) renderer->visible = isOn;
}

// Values outside the enum are ignored. The face is recorded even without an animator, because
// BeginCharge compares currFace to avoid triggering the same face twice.
void Frog::ChangeFace(FrogFace state) {
    int index = static_cast<int>(state);
    if (index < 0 || index > static_cast<int>(FrogFace::DIE)) return;
    currFace = state;
    if (auto* a = anim.Get()) a->SetTrigger(FACE_TRIGGERS[index]);
}

// Skin 7 becomes "frog_07" and skin 12 "frog_12"; the buffer has room for any int. The setup pose
// follows the skin change so that the slots take their attachments from the new skin.
void Frog::SetFrogSkin(int skinIdx) {
    char name[24];
    std::snprintf(name, sizeof name, skinIdx <= 9 ? "frog_0%d" : "frog_%d", skinIdx);
    if (auto* skeleton = skm.Get()) {
        skeleton->SetSkin(name);
        skeleton->SetSlotsToSetupPose();
    }
    // InitTrail reads the skin from the progress store, not from skinIdx, so the store must
    // already hold the new skin.
    InitTrail();
}

void Frog::InitTrail() {
    auto* ordinary = trail.Get();
    if (!ordinary) return;
    // The trail object stays off until OnEndTouch switches it on at the first launch.
    if (ordinary->Object().ActiveSelf()) ordinary->Object().SetActive(false);
    PlayerState state = CurrentState();
    auto* progress = game::Progress();
    int skinIdx = progress ? progress->SkinIdx() : 0;
    if (state == PlayerState::READY) {
        // A special trail hangs under this same object, which must therefore still come on at
        // launch; only the ordinary trail's emission is held back.
        ordinary->emitting = skinIdx < SPECIAL_SKIN_IDX;
        ordinary->Clear();
        if (skinIdx < SPECIAL_SKIN_IDX) {
            prevSpecialTrailIdx = -1;
            ReleaseSpecialTrail();
            return;
        }
        AttachSpecialTrail(skinIdx - SPECIAL_SKIN_IDX);
    } else if (state == PlayerState::DEFAULT && specialTrail_instant.Get()) {
        ReleaseSpecialTrail();
        specialTrailInitParent = {};
        prevSpecialTrailIdx = -1;
    }
}

// Here k counts from the first special skin: SPECIAL_SKIN_IDX + 2 gives 2. The trail already
// attached is only cleared; a different one goes back to its pool first.
void Frog::AttachSpecialTrail(int k) {
    if (auto* attached = specialTrail_instant.Get()) {
        if (k == prevSpecialTrailIdx) {
            ClearTrailsUnder(*attached);
            return;
        }
        ReleaseSpecialTrail();
    }
    auto* pools = ObjectPoolManager::Instance();
    if (!pools || k < 0 || static_cast<size_t>(k) >= SPECIAL_TRAIL_NAMES.size()) return;
    engine::GameObject* custom = pools->Get(SPECIAL_TRAIL_NAMES[static_cast<size_t>(k)]);
    if (!custom) return;
    specialTrail_instant.Reset(custom);
    // The pool's folder must be noted before SetParent, or the trail object itself would be
    // remembered as the parent.
    specialTrailInitParent.Reset(custom->Parent());
    custom->SetParent(&trail->Object());
    custom->transform().SetLocalPosition({});
    prevSpecialTrailIdx = k;
}

// Moves the trail back under its pool folder, then frees it. The index is left to the callers, as
// AttachSpecialTrail compares it only while a trail is attached.
void Frog::ReleaseSpecialTrail() {
    auto* custom = specialTrail_instant.Get();
    if (!custom) return;
    if (auto* folder = specialTrailInitParent.Get()) custom->SetParent(folder);
    if (auto* pools = ObjectPoolManager::Instance()) pools->Free(custom);
    specialTrail_instant = {};
}

}  // namespace moonhop
