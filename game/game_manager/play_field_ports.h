#pragma once
#include "engine/core/math.h"
#include "vocabulary/enums.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace moonhop {

// What the game manager drives on the play field. The play-field components implement
// these; scene tests use small fakes.

class FrogPort {
public:
    virtual ~FrogPort() = default;
    virtual engine::GameObject& FrogObject() = 0;
    virtual void Initialize() = 0;
    virtual void StoreCurrVelocity() = 0;
    virtual void RestoreVelocity() = 0;
    /// Drops the charge of a touch held across a pause.
    virtual void ResetFiring() = 0;
    virtual void TogglePointer(bool on) = 0;
    virtual void ToggleFrogAppearance(bool on) = 0;
    virtual void RestartFrogInDeathPoint() = 0;
    virtual void Die() = 0;
    /// The flight into the moon after the goal.
    virtual void StageClear() = 0;
    virtual void SetFrogSkin(int skinIdx) = 0;
    virtual int HitCount() const = 0;
    /// Throws the frog along `dir` with `power` as an impulse. With `resetPos` its velocity is
    /// zeroed and it is first moved to `resetPosition` (z = 0): how a springy block boosts it.
    virtual void Jump(engine::Vec2 dir, float power, bool resetPos, engine::Vec2 resetPosition) = 0;
    /// Points the aim arrow along `fireForce` at `percent` of full power: the tutorial aims
    /// for the frog while it is frozen.
    virtual void UpdatePointer(engine::Vec2 fireForce, float percent) {
        (void)fireForce;
        (void)percent;
    }
    /// The frog's rigid body, which the tutorial freezes and releases; none by default.
    virtual engine::Rigidbody2D* Body() const { return nullptr; }
};

class CameraPort {
public:
    virtual ~CameraPort() = default;
    virtual void Initialize() = 0;
    virtual float InitPosY() const = 0;
    virtual float PositionY() const = 0;
    virtual float OrthographicHalfHeight() const = 0;
    /// The straight rise into the moon at the end of a stage.
    virtual void PlayEndingScene() = 0;
    /// Puts the camera at `position` and follows on from there (a revive's restart point).
    virtual void PlaceAt(engine::Vec3 position) = 0;
};

class BackgroundPort {
public:
    virtual ~BackgroundPort() = default;
    /// `showUp`: the rise of the background after a clear.
    virtual void Initialize(bool showUp) = 0;
    virtual void Toggle(bool on, ScrollObject set) = 0;
};

class MoonPort {
public:
    virtual ~MoonPort() = default;
    virtual void ResetParentOfMoon() = 0;
    virtual void PlayMoonAnimation(MoonAnimation state) = 0;
    /// The moon's animator is in its lobby idle pose (a fade to the menu waits for it).
    virtual bool IsPlayingLobbyIdle() const = 0;
    /// The stage-clear screen's continue: an interstitial if one may play, then the dwindle.
    virtual void StartInterstitialAd() = 0;
};

/// The stage's colour theme: camera clear colour, gradient overlays, clouds, plant tints.
class StageLookPort {
public:
    virtual ~StageLookPort() = default;
    virtual void SetStageColor(int idx) = 0;
};

class StartingPointPort {
public:
    virtual ~StartingPointPort() = default;
    virtual void Activate(bool on, StartingPointAnimation animation) = 0;
};

}  // namespace moonhop
