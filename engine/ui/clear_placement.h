#pragma once
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class RectTransform;

/// An element's rectangle in world units (for a screen-overlay canvas, screen pixels, y up).
Rect WorldRect(const RectTransform& rect);

/// The rectangles of the active, visible buttons under `root`, leaving out those under any of
/// `except`: the controls a popup must leave uncovered.
std::vector<Rect> ControlRects(GameObject& root, std::span<GameObject* const> except);

/// Where a box of `size` goes: the first of `centres` that, moved just inside `bounds`,
/// overlaps none of `keepClear`; when none does, the last one moved inside. Returns the centre.
Vec2 PlaceClear(Vec2 size, std::span<const Vec2> centres, const Rect& bounds, std::span<const Rect> keepClear);

/// True when the two rectangles share more than an edge.
bool Overlaps(const Rect& a, const Rect& b);

}  // namespace engine
