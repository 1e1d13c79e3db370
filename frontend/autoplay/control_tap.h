#pragma once
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace moonhop {

/// Active in the scene and, when it is a button, interactable: what a finger could press.
bool IsUsable(const engine::GameObject* control);
/// The screen pixel at the centre of a UI control, or none when it is not on a canvas.
std::optional<engine::Vec2> ControlScreenCenter(engine::GameObject& control);

/// Taps the control named `controlName` once, as soon as a finger could press it: the built-in
/// player's way through a screen it does not otherwise play (the first-launch notice).
class ControlTapper : public engine::Component {
public:
    std::string controlName;
    void OnUpdate() override;

private:
    engine::Vec2 at;
    int64_t releaseFrame = -1;
};

}  // namespace moonhop
