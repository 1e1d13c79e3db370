#pragma once
#include <vector>

#include "engine/core/component.h"
#include "vocabulary/pattern_data.h"

namespace moonhop {

/// What a pattern needs of its coins: whether each has been picked up.
class PatternCoin {
public:
    virtual ~PatternCoin() = default;
    virtual bool IsAqcuired() const = 0;
    /// True hides the coin as picked up; false leaves it as it is.
    virtual void SetIsAqcuired(bool acquired) = 0;
};

/// On every obstacle pattern: its record and its coins, so a course can be saved with the
/// coins already taken and rebuilt the same way.
class PatternGroup : public engine::Component {
public:
    PatternData _PatternData;

    void OnCreate() override;
    /// Takes the slot, mirroring and (when the list matches) the coin states of a saved record.
    void InitializeByLoadedData(const PatternData& data);
    /// The record with the coins' current states.
    const PatternData& GetPatternData();
    const std::vector<PatternCoin*>& Coins() const { return m_Coins; }

private:
    bool m_IsInitialized = false;
    std::vector<PatternCoin*> m_Coins;
};

}  // namespace moonhop
