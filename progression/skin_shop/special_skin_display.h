#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class UiParticles;
}  // namespace engine

namespace moonhop {

/// The sparkle over the slot of a special skin: faint until the skin is owned, bright after,
/// and as large as its slot is scaled (it sits over the strip, not inside the slot).
class SpecialSkinDisplay : public engine::Component {
public:
    static constexpr engine::Color ALPHA_OFFSET{0, 0, 0, 0.5f};

    /// The slot whose scale the sparkle follows.
    engine::Ref<engine::GameObject> slot;

    bool IsActivated() const { return m_IsActivated; }
    /// Brightens the sparkle for good (the first call only).
    void Activate();
    /// Rewrites the start-colour range from the one found at creation.
    void SetColor();

    void OnCreate() override;
    void OnEnable() override { SetColor(); }
    void OnUpdate() override;

private:
    engine::Ref<engine::UiParticles> effect;
    bool m_IsActivated = false;
    engine::Color minCol, maxCol;
};

}  // namespace moonhop
