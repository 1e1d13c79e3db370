#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

/// An image the renderer can draw. The pixels stay on the CPU side and the GPU copy is made
/// lazily for whichever renderer draws it, so textures can be made before a display exists
/// (asset loading, tests) and survive the display being replaced. A PNG is decoded (a drawn
/// picture painted) only when its pixels are first needed (a run that never draws never
/// decodes), and that copy is let go again once drawing no longer needs it.
class Texture {
public:
    /// From straight (not premultiplied) RGBA8 pixels, rows top to bottom.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba, std::string name = {});
    /// Decodes a PNG held in memory; null, with the reason in `error`, when it is not one.
    static std::shared_ptr<Texture> FromPng(const void* data, size_t size, std::string name, std::string* error);
    /// Pixels painted by `draw` (straight RGBA8, rows top to bottom, `width`×`height`) when
    /// first needed and again after being let go, like a PNG's: a generated picture costs no
    /// memory in a run that never draws it.
    static std::shared_ptr<Texture> Drawn(int width, int height, std::function<void(uint8_t* rgba)> draw,
                                          std::string name = {});
    /// A texture of one colour; handy for solid quads and tests.
    static std::shared_ptr<Texture> Solid(int width, int height, Color color, std::string name = {});

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const;
    int Height() const;
    const std::string& Name() const { return name; }
    /// Decodes a PNG's pixels now rather than at its first draw, in a moment the thread would
    /// idle (a start-up's logo); nothing for pixels already at hand.
    void Decode() const;
    /// Replaces every pixel (same size, straight RGBA8); the GPU copy is refreshed on next draw.
    void SetPixels(const uint8_t* rgba);
    /// Smooth (default) or blocky scaling.
    void SetSmooth(bool smooth);
    bool IsSmooth() const;
    /// Straight RGBA8 pixel at (x, y), origin top-left; for tests and tools.
    Color PixelAt(int x, int y) const;

    // Internal to engine/render: backend textures (SDL_Texture*) for a renderer.
    /// The whole image, untouched (for triangles, whose coordinates may reach anywhere).
    void* NativeFor(void* renderer) const;
    /// Where a region of the image can be copied from: a texture holding just that region,
    /// flipped horizontally (mirror bit 1) and/or vertically (bit 2), and with `baked` (packed
    /// RGBA: `tint`, its colour at full alpha, or UNTINTED) multiplied in; the caller modulates
    /// by what is left. The software renderer's flip and modulation cost several times a plain
    /// copy, so such copies are made per sprite: a colour is baked at once on a sprite never
    /// drawn plain, else once it has lasted a few frames, and a whole tint once it has (a fade
    /// keeps changing its alpha, which stays modulated). Null texture when the pixels cannot be had.
    static constexpr uint32_t UNTINTED = 0xFFFFFFFFu;
    /// A tint as RGBA8 in one word, as the renderer modulates by it.
    static uint32_t Packed(Color tint);
    struct Region {
        void* native = nullptr;
        int x = 0, y = 0;           // the region's top-left inside `native`
        uint32_t baked = UNTINTED;  // what of the tint the copy's pixels already hold
        bool opaque = false;        // every pixel of the copy is opaque: it needs no blending
    };
    static constexpr int MAX_TINTED_PIXELS = 512 * 512;  // larger regions always modulate
    Region RegionFor(void* renderer, int x, int y, int w, int h, int mirror, uint32_t tint) const;
    /// Drops every GPU copy made for `renderer` (called before that renderer is destroyed).
    static void ReleaseNative(void* renderer);
    /// A new frame is being drawn: a tint drawn in several frames running is baked.
    static void BeginFrame();
    /// Bytes of pixels handed to renderers so far, by every texture (benchmarks read it).
    static uint64_t UploadedBytes();

    struct Impl;

private:
    Texture(std::unique_ptr<Impl> impl, std::string name);
    std::unique_ptr<Impl> impl;
    std::string name;
};

/// A region of a texture drawn as one picture: where its pivot is and how big it is in the
/// world. 100 texture pixels make one world unit unless the atlas says otherwise.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect region;             // in texture pixels, origin top-left
    Vec2 pivot{0.5f, 0.5f};  // fraction of the region, origin bottom-left (y up, like the world)
    float pixelsPerUnit = 100;
    std::string name;

    /// Size in world units.
    Vec2 Size() const { return {region.width / pixelsPerUnit, region.height / pixelsPerUnit}; }
    /// The whole texture as a sprite, pivot at the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
};

}  // namespace engine
