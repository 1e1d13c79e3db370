#include "engine/render/display.h"

#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"

namespace engine {

Display::Display() = default;

Display::~Display() {
    if (renderer) {
        Texture::ReleaseNative(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (offscreen) SDL_FreeSurface(offscreen);
    std::free(offscreenPixels);
    if (window) SDL_DestroyWindow(window);
}

namespace {
void SetWindowIcon(SDL_Window* window, const std::string& file) {
    std::error_code ec;
    // The error_code form keeps exists from throwing. A missing icon is passed over silently; one
    // that is there but cannot be loaded logs a warning.
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        log::Warning("window icon " + file + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
}

/// Whether a Wayland client could find its server: a socket handed over, an absolute socket
/// path, or the runtime folder the socket names are relative to.
bool WaylandReachable() {
    // A relative name such as wayland-0 is not enough by itself, because without the runtime
    // folder there is nowhere to look for it.
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return std::getenv("WAYLAND_SOCKET") || std::getenv("XDG_RUNTIME_DIR") || (display && display[0] == '/');
}

/// SDL tries its video drivers in turn, and its Wayland driver's client library prints an error
/// line of its own before failing where it has no server to look for; so, unless the player
/// chose the drivers, that one is left out where it cannot connect, and a machine with no
/// display gets our one clear message alone.
void LeaveOutUnreachableDrivers() {
    // SDL_GetHint also sees the environment variable of the same name, so a driver chosen there is
    // respected.
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || WaylandReachable()) return;
    std::string order;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (driver == "wayland") continue;
        order += (order.empty() ? "" : ",") + driver;
    }
    // A comma-separated list in SDL's own order: x11, wayland, dummy becomes "x11,dummy". It must
    // be set before video starts, because that is when SDL reads it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, order.c_str());
}
}  // namespace

bool Display::DesktopAvailable() {
    // Video that is already running counts as available, and the driver is not examined again.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    LeaveOutUnreachableDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // These two drivers start successfully without any screen, so success alone does not prove
    // there is a desktop.
    bool real = driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen";
    // Only a rejected driver is shut down again; on success video stays running for the window
    // Open creates.
    if (!real) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

bool Display::Open(const DisplayOptions& options, std::string* error) {
    headless = options.headless;
    if (options.dpi > 0) dpi = options.dpi;
    if (headless) {
        // A surface of SDL's own would clear its pixels, taking the memory at once.
        const int pitch = options.width * 4;
        offscreenPixels = std::calloc(static_cast<size_t>(pitch) * static_cast<size_t>(std::max(options.height, 1)), 1);
        if (offscreenPixels) {
            offscreen = SDL_CreateRGBSurfaceWithFormatFrom(offscreenPixels, options.width, options.height, 32, pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
        }
        if (offscreen) renderer = SDL_CreateSoftwareRenderer(offscreen);
        if (!renderer) {
            *error = std::string("cannot create the offscreen frame: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    if (!DesktopAvailable()) {
        *error = "no display found; run with --headless";
        return false;
    }
    // Portrait: the reference shape scaled to fit the usable area of the display.
    SDL_Rect usable{0, 0, options.width, options.height};
    SDL_GetDisplayUsableBounds(0, &usable);
    float scale = std::min(0.92f * static_cast<float>(usable.h) / static_cast<float>(options.height),
                           0.92f * static_cast<float>(usable.w) / static_cast<float>(options.width));
    scale = std::min(scale, 1.0f);
    int w = std::max(240, static_cast<int>(static_cast<float>(options.width) * scale));
    int h = std::max(426, static_cast<int>(static_cast<float>(options.height) * scale));
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SetWindowIcon(window, options.iconFile);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    // There the window is the device's screen, and the display's density is the device's.
    float ddpi = 0;
    if (options.dpi <= 0 && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        dpi = static_cast<int>(ddpi);
#endif
    return true;
}

Vec2 Display::ScreenPixels() const {
    // Gives zero by zero until Open has made a renderer.
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Display::WindowPoints() const {
    // Headless there is no window scaling, so points and pixels are the same. On a high-DPI window
    // the two sizes can differ.
    if (!window) return ScreenPixels();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Display::IsFullscreen() const {
    // The desktop mode shares a bit with exclusive fullscreen, so the whole mask is compared;
    // testing for non-zero would accept either mode.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Display::ToggleFullscreen() {
    if (!window) return false;
    return SDL_SetWindowFullscreen(window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void Display::Present() {
    if (renderer && window) SDL_RenderPresent(renderer);
}

Color Display::PixelAt(int x, int y) const {
    Uint32 p = 0;
    SDL_Rect r{x, y, 1, 1};
    // Start from a failed read as clear, which also covers a display that was never opened.
    if (!renderer || SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return Color::Clear();
    // ARGB8888 packs alpha in the top byte, then red, green and blue: 0xFF336699 gives red 0.2,
    // green 0.4, blue 0.6 and alpha 1.
    auto channel = [p](int shift) { return static_cast<float>((p >> shift) & 255u) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

bool Display::SaveScreenshot(const std::string& path, std::string* error) const {
    Vec2 size = ScreenPixels();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        *error = SDL_GetError();
        return false;
    }
    // The PNG is written only if the read succeeded. The surface's own pitch is passed because its
    // rows may be padded.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) *error = std::string("cannot save ") + path + ": " + SDL_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
