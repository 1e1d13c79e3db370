#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/stage/pattern_group.h"

namespace engine {
class Animator;
}

namespace moonhop {

/// A coin on the course: pays one coin on the frog's first touch and hides itself. Its taken
/// state is saved with its pattern, so a restored course keeps taken coins gone.
class Coin : public engine::Component, public PatternCoin {
public:
    static constexpr const char* EFFECT_GETCOIN = "Effect_GetCoin";
    static constexpr const char* HASH_SPEED = "speed";
    static constexpr float SPEED_MIN = 0.8f;
    static constexpr float SPEED_MAX = 1.2f;

    bool IsAqcuired() const override { return m_IsAcquired; }
    /// True hides a coin not yet taken; false, or true again, changes nothing.
    void SetIsAqcuired(bool acquired) override;

    void OnCreate() override;
    /// Coins of a pattern animate out of step: each showing draws a fresh speed.
    void OnEnable() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    engine::Ref<engine::Animator> anim;
    bool m_IsAcquired = false;
};

}  // namespace moonhop
