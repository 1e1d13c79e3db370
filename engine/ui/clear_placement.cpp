/*
 * Measures the visible buttons of a tree and picks a spot where a box covers none of them.
 * ControlRects turns each button into an upright box with WorldRect, and PlaceClear tests its
 * candidate centres against such boxes with Overlaps. Nothing is kept between calls, so the boxes
 * must be gathered again after the layout changes.
 */
#include "engine/ui/clear_placement.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Takes the smallest upright box round all four corners, so a rotated element can get a box larger
// than itself.
Rect WorldRect(const RectTransform& rect) {
    Vec2 corners[4];
    rect.GetWorldCorners(corners);
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return {left, bottom, right - left, top - bottom};
}

std::vector<Rect> ControlRects(GameObject& root, std::span<GameObject* const> except) {
    std::vector<Button*> buttons;
    root.GetComponentsInChildren(buttons);
    std::vector<Rect> rects;
    for (Button* button : buttons) {
        GameObject& object = button->Object();
        if (!object.ActiveInHierarchy()) continue;
        bool excluded = std::any_of(except.begin(), except.end(), [&object](GameObject* other) {
            // Climbing from the button makes an entry of `except` cover its whole subtree, itself
            // included.
            for (GameObject* o = &object; o; o = o->Parent()) {
                if (o == other) return true;
            }
            return false;
        });
        auto* graphic = button->TargetGraphic();
        bool unseen = CanvasGroup::EffectAt(object).alpha <= 0 || (graphic && graphic->GetColor().a <= 0);
        if (excluded || unseen) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) rects.push_back(WorldRect(*rect));
    }
    return rects;
}

bool Overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons let boxes touch: x 0 with width 10 beside x 10 fails at 10 < 10.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Vec2 PlaceClear(Vec2 size, std::span<const Vec2> centres, const Rect& bounds, std::span<const Rect> keepClear) {
    auto inside = [&](Vec2 c) {
        // std::clamp needs its low end no higher than its high end, so an oversized box counts as
        // filling the bounds: width 300 in 0..200 gives 100..100, the middle.
        float halfW = std::min(size.x, bounds.width) / 2, halfH = std::min(size.y, bounds.height) / 2;
        return Vec2{std::clamp(c.x, bounds.x + halfW, bounds.x + bounds.width - halfW),
                    std::clamp(c.y, bounds.y + halfH, bounds.y + bounds.height - halfH)};
    };
    // With no centres to try, the middle of the bounds is the answer.
    Vec2 chosen{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    for (Vec2 centre : centres) {
        chosen = inside(centre);
        Rect box{chosen.x - size.x / 2, chosen.y - size.y / 2, size.x, size.y};
        if (std::none_of(keepClear.begin(), keepClear.end(), [&box](const Rect& r) { return Overlaps(box, r); }))
            return chosen;
    }
    return chosen;
}

}  // namespace engine
