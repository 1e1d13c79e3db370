#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "vocabulary/skin_data.h"

namespace engine {
class Animator;
class GameObject;
class Graphic;
}  // namespace engine

namespace moonhop {

class SpecialSkinDisplay;

/// One slot of the skin carousel: the skin it shows, the tint that tells owned from not,
/// and the lock overlay that plays when the skin is gained.
class SkinInfo : public engine::Component {
public:
    static constexpr const char* HASH_UNLOCK = "unlock";
    static constexpr const char* UNLOCK_NAME = "unlock";
    static constexpr engine::Color COLOR_WHITE{1, 1, 1, 1};
    static constexpr engine::Color COLOR_GRAY{0.35f, 0.35f, 0.35f, 1};

    SkinData skin;
    /// The pictures of the skin, tinted together.
    std::vector<engine::Ref<engine::Graphic>> skinGraphics;
    /// The lock overlay's animator (on the overlay's root).
    engine::Ref<engine::Animator> lockAnimator;
    /// The sparkle of a special skin; none for a normal one.
    engine::Ref<SpecialSkinDisplay> specialDisplay;

    bool IsPurchased() const { return isPurchased; }
    void SetIsPurchased(bool value) { isPurchased = value; }
    bool IsSpecial() const { return skin.hasCustomTrail; }

    void UpdateSkinColor();
    void UpdateLockState();
    void Unlock();
    /// True once the unlock has played to its end; the overlay is then hidden.
    bool IsUnlockComplete();
    /// The centred slot draws over its neighbours.
    void SetLayerOnTopOrDown(bool isOnTop);
    int SortingOrder() const { return sortingOrder; }

    void OnStart() override;

private:
    engine::GameObject* LockOverlay() const;

    bool isPurchased = false;
    int sortingOrder = 0;
};

}  // namespace moonhop
