#pragma once
#include "vocabulary/enums.h"

namespace moonhop {

/// What the play field tells the game beyond reading its state: the state changes its pieces
/// and the moon report, the frog's launch and aim, a coin picked up, the moon's animation, and
/// the stage's look. The game manager implements it.
class PlayFlowPort {
public:
    virtual void SetState(PlayerState state) = 0;
    /// 0..5 only; anything else changes nothing.
    virtual void SetStateByIdx(int i) = 0;
    virtual void FrogFirstFire() = 0;
    virtual void ToggleSlowMotion(bool isOn) = 0;
    virtual void PlayMoonAnimation(MoonAnimation state) = 0;
    /// One coin picked up in play.
    virtual void GetCoin() = 0;
    /// The stage's look index, which the background's colours follow.
    virtual int BGIdx() const = 0;

protected:
    ~PlayFlowPort() = default;
};

}  // namespace moonhop
