#pragma once
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/canvas.h"

namespace engine {

class GameObject;
class Image;
class Button;

/// Shorthands that screens and tests build their UI trees with.
namespace ui {

/// An object with a rectangle, anchored at its parent's centre.
GameObject& CreateElement(std::string_view name, GameObject* parent, Vec2 size = {100, 100}, Vec2 position = {});
/// A canvas root that takes touches (it carries a CanvasTouchReceiver).
Canvas& CreateCanvas(std::string_view name, CanvasRenderMode mode = CanvasRenderMode::ScreenOverlay,
                     GameObject* parent = nullptr);
Image& CreateImage(std::string_view name, GameObject* parent, Color color, Vec2 size = {100, 100}, Vec2 position = {});
/// A button whose own image is its target graphic.
Button& CreateButton(std::string_view name, GameObject* parent, Color color, Vec2 size, Vec2 position = {});

}  // namespace ui
}  // namespace engine
