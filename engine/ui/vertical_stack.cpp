/*
 * Pins the top centre of each active child that has a RectTransform to a falling offset.
 */
#include "engine/ui/vertical_stack.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void VerticalStack::Arrange() {
    float y = 0;
    for (GameObject* child : Object().Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect || !child->ActiveSelf()) continue;
        rect->SetAnchor({0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, y});
        // Heights 50 and 30, spacing 10: offsets 0, then -60.
        y -= rect->Size().y + spacing;
    }
}

}  // namespace engine
