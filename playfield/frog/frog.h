#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "game/game_manager/play_field_ports.h"
#include "game/jump/aim_controls.h"
#include "game/jump/slingshot_aim.h"
#include "playfield/pools/pool_keys.h"

namespace engine {
class Animator;
class Camera;
class Collider;
class Renderable;
class Skeleton;
class TrailRenderer;
}  // namespace engine

namespace moonhop {

/// The player character: one held touch slows the world and aims, the release throws the
/// frog along the aim. It also carries the frog's look (skin, trail, faces) and flies it into
/// the moon at the end of a stage. The game manager drives its life through `FrogPort`.
class Frog : public engine::Component, public FrogPort {
public:
    enum class FrogFace { IDLE = 0, STANBY = 1, JUMPING = 2, BOUNCE = 3, DIE = 4 };

    static constexpr float FORCE_LIMIT_MIN = slingshot::FORCE_LIMIT_MIN;
    static constexpr float FORCE_LIMIT_MAX = slingshot::FORCE_LIMIT_MAX;
    static constexpr float STARTING_FORCE_MIN = slingshot::STARTING_FORCE_MIN;
    static constexpr float FORCE_MULTIPLIER = slingshot::FORCE_MULTIPLIER;
    static constexpr float LOOKING_ANGLE_CONSTRAINT = 45.0f;
    static constexpr float PERPENDICULAR_ANGLE = 90.0f;
    static constexpr float POINTER_LENGTH_MAX = 3.0f;
    static constexpr engine::Vec3 INIT_POS{0.0f, 1.72f, 0.1f};
    static constexpr int SPECIAL_SKIN_IDX = 100;
    static constexpr const char* EFFECT_BOUNCE = pool_keys::EFFECT_BOUNCE;
    static constexpr const char* EFFECT_FART = pool_keys::FROG_FART_EFFECT;
    static constexpr const char* DIE_STATE = "die";
    /// The ending flight's progress per second of game time, and with reduced motion.
    static constexpr float FLIGHT_SPEED = 1.75f;
    static constexpr float GENTLE_FLIGHT_SPEED = 1.2f;

    // ---- scene references ----
    engine::Ref<engine::Collider> m_FrogCollider;
    /// Every drawable part of the frog (the rig under `frogBody`).
    std::vector<engine::Renderable*> frogRenderer;
    engine::Ref<engine::GameObject> frogBody;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Skeleton> skm;
    engine::Ref<engine::GameObject> pointer;
    engine::Ref<engine::GameObject> pointerBody, pointerHead, pointerHeadPos;
    engine::Ref<engine::GameObject> moonGrowPoint;
    /// Pool keys of the custom trails; entry k belongs to skin 100 + k.
    std::vector<std::string> SPECIAL_TRAIL_NAMES;

    // ---- FrogPort ----
    engine::GameObject& FrogObject() override { return Object(); }
    void Initialize() override;
    void StoreCurrVelocity() override;
    void RestoreVelocity() override;
    void ResetFiring() override;
    void TogglePointer(bool isOn) override;
    void ToggleFrogAppearance(bool isOn) override;
    void RestartFrogInDeathPoint() override;
    void Die() override;
    void StageClear() override;
    void SetFrogSkin(int skinIdx) override;
    int HitCount() const override { return hitCount; }
    void Jump(engine::Vec2 dir, float power, bool resetPos, engine::Vec2 resetPosition) override;

    void UpdatePointer(engine::Vec2 fireForce);
    void UpdatePointer(engine::Vec2 fireForce, float percent) override;
    void ChangeFace(FrogFace state);
    void InitTrail();
    void StopClearProcess();

    // ---- read by tests and the built-in player ----
    float FirePower() const { return firePower; }
    engine::Vec3 FireDir() const { return fireDir; }
    bool IsShowingFrog() const { return isShowingFrog; }
    engine::Vec3 InitScale() const { return initScale; }
    engine::GameObject* SpecialTrail() const { return specialTrail_instant.Get(); }
    engine::Rigidbody2D* Body() const override { return rb.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedStep() override;
    void OnCollisionEnter(const engine::Contact& contact) override;

private:
    // touch (frog_touch.cpp)
    void HandleTouch();
    void ClearTouches();
    void OnBeginTouch(const engine::Touch& touch);
    void OnTouch(const engine::Touch& touch);
    void OnEndTouch();
    void BeginCharge();
    void SetAim(const slingshot::Aim& aim);
    engine::Vec3 ScreenToWorld(engine::Vec3 screen) const;
    // keys, controller, one switch (frog_touch.cpp)
    bool IsFingerSteering() const;
    void HandleAimControls(bool oneSwitch);
    void ChargeFromPull(engine::Vec2 pull);

    // look (frog_look.cpp)
    void ReleaseSpecialTrail();
    void AttachSpecialTrail(int k);
    void ApplyFacing();

    // routines
    engine::Routine StageClearProcess();
    engine::Routine DieProcess();
    bool IsDyingPlayedThrough();

    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::Camera> cam;
    engine::Vec3 initScale{1, 1, 1};

    bool controllable = false;
    bool isTouchStart = false;
    engine::Vec3 initMousePos, currMousePos, tempDir, fireDir;
    float firePower = 0;
    float perc = 0;
    engine::Vec3 tempVelocity, tempVelocity_normalized;
    float tempLookingAngle = 0;
    float signValue = 0;
    engine::Vec3 newScale;
    engine::Vec3 prevVel;
    FrogFace currFace = FrogFace::IDLE;
    engine::Vec3 modifiedPointerScale{1, 1, 1};
    bool isShowingFrog = false;
    int hitCount = 0;
    std::vector<int> m_ValidFingerIDs;
    std::map<int, engine::Touch> m_TouchHandler;
    AimControls aimControls;
    bool controlsCharging = false;  // the charge under way is the keys', controller's or switch's
    int prevSpecialTrailIdx = -1;
    engine::Ref<engine::GameObject> specialTrail_instant;
    engine::Ref<engine::GameObject> specialTrailInitParent;
    engine::RoutineHandle stageClearRoutine;
    // The flight's state lives here: routine locals must not be captured by wait predicates.
    float flightT = 0;
};

}  // namespace moonhop
