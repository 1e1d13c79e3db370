#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct DisplayOptions {
    bool headless = false;
    int width = 1080;  // headless frame size, or the reference shape of the window
    int height = 1920;
    int dpi = 0;  // 0: the device's own where it has one (a phone or tablet), else unknown
    std::string title = "Moonhop";
    std::string iconFile;  // a PNG for the window's icon; without the file the platform's own stays
};

/// The window (desktop) or an offscreen frame (headless), with the renderer that draws into it.
class Display {
public:
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// False with a one-line reason when no window (or offscreen frame) can be made.
    bool Open(const DisplayOptions& options, std::string* error);
    /// Whether a desktop window can be opened at all (a display server is reachable).
    static bool DesktopAvailable();

    bool IsHeadless() const { return headless; }
    /// Size of the frame the game draws, in pixels.
    Vec2 ScreenPixels() const;
    /// Size of the window in the units mouse events use.
    Vec2 WindowPoints() const;
    /// The screen's density; 0 when unknown (a desktop window or a headless frame stands in
    /// for a device screen, so the monitor's density says nothing of it).
    int Dpi() const { return dpi; }

    /// Switches the window between fullscreen (the desktop's size) and windowed; false
    /// headless or when the platform refuses. The frame follows the new size by itself.
    bool ToggleFullscreen();
    bool IsFullscreen() const;

    SDL_Renderer* Renderer() const { return renderer; }
    void Present();
    /// The colour of one pixel of what was last drawn (tests, tools); clear outside the frame.
    Color PixelAt(int x, int y) const;
    /// Saves what was last drawn as PNG.
    bool SaveScreenshot(const std::string& path, std::string* error) const;

private:
    bool headless = false;
    int dpi = 0;
    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;
    // The offscreen frame's pixels, zeroed memory the system only hands over as it is drawn
    // on: a headless run that never draws never holds the frame's megabytes.
    void* offscreenPixels = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace engine
