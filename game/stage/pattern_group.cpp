/*
 * Ties a pattern's coins to its saved record. Creation gathers the coins once, and saving and
 * restoring both walk that same list, so a coin is identified purely by its position in it.
 */
#include "game/stage/pattern_group.h"

#include "engine/core/object.h"

namespace moonhop {

namespace {
// Depth first, an object's own coins before its children's; this order gives the saved states
// their meaning. An inactive object drops its whole subtree.
void CollectCoins(const engine::GameObject& object, std::vector<PatternCoin*>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        if (auto* coin = dynamic_cast<PatternCoin*>(c.get())) out.push_back(coin);
    }
    for (const auto* child : object.Children()) CollectCoins(*child, out);
}
}  // namespace

void PatternGroup::OnCreate() {
    // A second run would append every coin again and double the list.
    if (m_IsInitialized) return;
    m_IsInitialized = true;
    CollectCoins(Object(), m_Coins);
}

void PatternGroup::InitializeByLoadedData(const PatternData& data) {
    _PatternData.patternLayoutIdx = data.patternLayoutIdx;
    _PatternData.isInversed = data.isInversed;
    if (!data.coinsAcquired || data.coinsAcquired->empty() || data.coinsAcquired->size() != m_Coins.size()) return;
    for (size_t i = 0; i < m_Coins.size(); ++i) m_Coins[i]->SetIsAqcuired((*data.coinsAcquired)[i]);
}

const PatternData& PatternGroup::GetPatternData() {
    std::vector<bool> states;
    states.reserve(m_Coins.size());
    for (auto* coin : m_Coins) states.push_back(coin->IsAqcuired());
    _PatternData.coinsAcquired = std::move(states);
    return _PatternData;
}

}  // namespace moonhop
