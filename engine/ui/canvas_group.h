#pragma once
#include "engine/core/component.h"

namespace engine {

class GameObject;

/// Opacity and input switches for a whole subtree. Nested groups multiply their alpha and
/// AND their switches, unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// What the groups on `object` and above it say together.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectAt(const GameObject& object);
};

}  // namespace engine
