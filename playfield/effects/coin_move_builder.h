#pragma once
#include <vector>

#include "engine/core/template.h"

namespace engine {
class GameObject;
}

namespace moonhop {

class CoinMoveEffect;

/// The pooled fly icons "UICoin" and "UIJewel".
std::vector<engine::Template> CoinMoveIconTemplates();
/// A canvas of its own, over every screen and always active (the message overlay comes and
/// goes), holding the effect; it catches no touches.
CoinMoveEffect& BuildCoinMoveEffect();

}  // namespace moonhop
