#pragma once
#include "engine/ui/clear_placement.h"

namespace moonhop::testing {

/// True when `inner` lies within `outer`, allowing half a unit for rounding.
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    const float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

}  // namespace moonhop::testing
