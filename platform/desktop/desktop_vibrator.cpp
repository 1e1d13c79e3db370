/*
 * Turns a vibration request into a rumble on the first game controller that SDL can open, keeping
 * that controller for later requests and looking for another once it is detached.
 */
#include "platform/desktop/desktop_vibrator.h"

#include <SDL.h>

#include <algorithm>

namespace moonhop {

namespace {
SDL_GameController* AsController(void* p) { return static_cast<SDL_GameController*>(p); }
// Both motors at a moderate strength: a tap, not a shake.
constexpr Uint16 LOW_MOTOR = 0x4000;
constexpr Uint16 HIGH_MOTOR = 0xA000;
}  // namespace

DesktopVibrator::~DesktopVibrator() {
    // Quitting the SDL subsystem already closes its controllers, so the handle may be closed only
    // while the subsystem is still up.
    if (controller && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(AsController(controller));
}

bool DesktopVibrator::OpenController() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        controller = nullptr;  // closed with the subsystem
        return false;
    }
    if (controller && SDL_GameControllerGetAttached(AsController(controller))) return true;
    if (controller) SDL_GameControllerClose(AsController(controller));
    controller = nullptr;
    // A failed open leaves null, so the loop goes on to the next device.
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    }
    return controller != nullptr;
}

void DesktopVibrator::Vibrate(long milliseconds) {
    if (milliseconds <= 0 || !OpenController()) return;
    // Capped before the cast: 8000 becomes 5000 ms.
    auto duration = static_cast<Uint32>(std::min<long>(milliseconds, 5000));
    SDL_GameControllerRumble(AsController(controller), LOW_MOTOR, HIGH_MOTOR, duration);
}

}  // namespace moonhop
