#pragma once
#include <functional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;

/// How animator clips reach the colour and the picture of a drawn component without this
/// layer knowing its type. Each drawing layer registers its components once at start-up.
struct VisualBinding {
    /// The component on `object` this binding drives, or null.
    std::function<Component*(GameObject& object)> find;
    std::function<Color(Component&)> getColor;
    std::function<void(Component&, Color)> setColor;
    /// May be empty: the component shows no sprite.
    std::function<void(Component&, std::string_view sprite)> setSprite;
};

/// Later registrations are tried first, so a layer can take over a type.
void RegisterVisualBinding(VisualBinding binding);

/// Registers component type T: `get`/`set` its colour, `sprite` (optional) its picture.
template <class T>
void RegisterVisual(std::function<Color(T&)> get, std::function<void(T&, Color)> set,
                    std::function<void(T&, std::string_view)> sprite = nullptr) {
    VisualBinding b;
    b.find = [](GameObject& o) -> Component* { return o.GetComponent<T>(); };
    b.getColor = [get](Component& c) { return get(static_cast<T&>(c)); };
    b.setColor = [set](Component& c, Color v) { set(static_cast<T&>(c), v); };
    if (sprite) b.setSprite = [sprite](Component& c, std::string_view s) { sprite(static_cast<T&>(c), s); };
    RegisterVisualBinding(std::move(b));
}

/// The binding that applies to `object` and its component; null when none does.
const VisualBinding* FindVisualBinding(GameObject& object, Component*& component);

}  // namespace engine
