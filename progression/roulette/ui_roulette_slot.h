#pragma once
#include "engine/core/component.h"

namespace moonhop {

/// One slot of the reward wheel: what it pays when the wheel stops on it. The amounts are
/// the wheel template's data; the slot's first child is its picture.
class UIRouletteSlot : public engine::Component {
public:
    bool m_IsJewel = false;
    int m_RewardAmount = 0;

    bool IsJewel() const { return m_IsJewel; }
    int RewardAmount() const { return m_RewardAmount; }
};

}  // namespace moonhop
