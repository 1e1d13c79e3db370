/*
 * Ties a graphic to the RectTransform on its object, which by default is also its touch area.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::OnCreate() {
    if (!GetComponent<RectTransform>()) Object().AddComponent<RectTransform>();
}

RectTransform& Graphic::Rect() const {
    auto* rect = GetComponent<RectTransform>();
    // Adds a missing rectangle on demand, so there is one to return.
    if (!rect) rect = &Object().AddComponent<RectTransform>();
    return *rect;
}

bool Graphic::HitTest(Vec2 world) const { return Rect().ContainsWorldPoint(world); }

}  // namespace engine
