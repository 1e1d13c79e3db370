#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// The skin shop's carousel. Until the shop is built it offers no affordable skin and
/// grants nothing; the screens already call it where they will.
class ScrollRectSnap : public engine::Component {
public:
    static constexpr int NORMAL_SKIN_COUNT = 22;
    static constexpr int SPECIAL_SKIN_COUNT = 6;

    bool IsNotificationAvailable() const { return false; }
    int GetAllSkinCount() const { return NORMAL_SKIN_COUNT + SPECIAL_SKIN_COUNT; }
    void ToggleRectFaster(bool on) { fast = on; }
    void GrantRandomSkin(bool /*isSpecialType*/) {}
    bool IsFast() const { return fast; }

private:
    bool fast = true;
};

}  // namespace moonhop
