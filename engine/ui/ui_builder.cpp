/*
 * Assembles UI objects in layers: CreateButton builds on CreateImage, which builds on
 * CreateElement, so image and button end up on one object with one rectangle. CreateCanvas stands
 * apart and leaves its rectangle at the defaults.
 */
#include "engine/ui/ui_builder.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_touch_receiver.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

GameObject& CreateElement(std::string_view name, GameObject* parent, Vec2 size, Vec2 position) {
    GameObject& object = GameObject::Create(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Anchors and pivot keep their default of 0.5, so `position` runs from the parent's centre to
    // the element's own, and the size does not depend on the parent's.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Canvas& CreateCanvas(std::string_view name, CanvasRenderMode mode, GameObject* parent) {
    GameObject& object = GameObject::Create(name, parent);
    object.AddComponent<RectTransform>();
    auto& canvas = object.AddComponent<Canvas>();
    canvas.renderMode = mode;
    object.AddComponent<CanvasTouchReceiver>();
    return canvas;
}

Image& CreateImage(std::string_view name, GameObject* parent, Color color, Vec2 size, Vec2 position) {
    GameObject& object = CreateElement(name, parent, size, position);
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Button& CreateButton(std::string_view name, GameObject* parent, Color color, Vec2 size, Vec2 position) {
    Image& image = CreateImage(name, parent, color, size, position);
    auto& button = image.Object().AddComponent<Button>();
    // Image and button share an object, but the button still has to be told which graphic is its
    // target.
    button.SetTargetGraphic(&image);
    return button;
}

}  // namespace engine::ui
