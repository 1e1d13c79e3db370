/*
 * Links drawn graphics to the buttons that own them, and finds a button's place on screen by its
 * name. FindControlCentre walks the canvases and their draw orders backwards, climbs from each
 * graphic to its button through LiveButtonOf, and converts the centre to pixels with the canvas
 * that drew the graphic.
 */
#include "engine/ui/control_locator.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A disabled button does not end the climb: a live one further up is returned instead.
Button* LiveButtonOf(GameObject& graphicObject) {
    for (GameObject* o = &graphicObject; o; o = o->Parent()) {
        if (auto* button = o->GetComponent<Button>(); button && button->IsActiveAndEnabled()) return button;
    }
    return nullptr;
}

namespace {

/// The control a press on this graphic would reach.
GameObject* ControlOf(GameObject& graphicObject) {
    Button* button = LiveButtonOf(graphicObject);
    return button ? &button->Object() : nullptr;
}

Vec2 RectCentre(const GameObject& object) {
    if (const auto* rect = object.GetComponent<RectTransform>()) return rect->WorldCenter();
    const Vec3 position = object.transform().Position();
    return {position.x, position.y};
}
}  // namespace

std::optional<Vec2> FindControlCentre(std::string_view name) {
    const std::vector<Canvas*>& canvases = Canvas::Sorted();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const auto& order = (*canvas)->DrawOrder();
        for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
            // Group alpha times the graphic's own: 0.02 * 0.04 = 0.0008 is passed over. The same
            // control can still be found through another of its graphics.
            if (entry->alpha * entry->graphic->Alpha() <= INVISIBLE_ALPHA) continue;
            GameObject* control = ControlOf(entry->graphic->Object());
            if (control && control->Name() == name) return (*canvas)->WorldToScreen(RectCentre(*control));
        }
    }
    return std::nullopt;
}

}  // namespace engine
