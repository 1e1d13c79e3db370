#include "engine/input/platform_session.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/audio/audio_device.h"

namespace engine {

PlatformSession::PlatformSession(bool headless) {
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // No sound card is touched and no mixer runs, unless an output is named by hand (the
        // tests' real-time null output, or the wave file that captures a run's sound).
        if (!std::getenv("ALSOFT_DRIVERS")) AudioDevice::PlayToNoOne();
    }
    // SIGTERM and SIGINT are the process's own (engine/core/termination.h), from before SDL starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (headless ? 0u : SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(systems) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    ok = true;
}

PlatformSession::~PlatformSession() {
    IMG_Quit();
    SDL_Quit();
}

std::string PlatformSession::DeviceLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string result;
    if (locales && locales[0].language) {
        result = locales[0].language;
        if (locales[0].country) result += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return result;
}

}  // namespace engine
