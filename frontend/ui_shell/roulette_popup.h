#pragma once

namespace engine {
class GameObject;
}

namespace moonhop {

/// Registers the "Roulette" popup template with the built-in resources: the wheel, its six
/// prized slots, the pointer and the winner mark, wired to a `UIRoulette` that asks the UI
/// shell for the fly effect.
void RegisterRoulettePopup();

/// The canvas the wheel opens on, drawn over the message overlay.
engine::GameObject& BuildRouletteCanvas();

}  // namespace moonhop
