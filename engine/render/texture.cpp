#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// Pixels are kept in the renderer's own target format so the software copy path does no
// per-pixel conversion.
constexpr Uint32 PIXEL_FORMAT = SDL_PIXELFORMAT_ARGB8888;

namespace {
// Frames running in which a sprite is drawn with one tint, and no other, before the tint is
// baked into a copy of its own. A fade changes its tint every frame; particles sharing a
// picture each fade at their own pace, so the same tint keeps coming round on one or another:
// counting draws instead would bake them all, one copy after another.
constexpr int BAKE_AFTER_FRAMES = 3;
// Tinted copies and tint counts kept per texture; the least recently drawn go first.
constexpr size_t MAX_TINTED_COPIES = 32;
constexpr size_t MAX_TINT_COUNTS = 64;
// Draws without a new copy after which a decoded PNG lets its pixels go (it can decode again).
constexpr int DROP_PIXELS_AFTER_DRAWS = 600;
}  // namespace

struct Texture::Impl {
    struct Native {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
        uint32_t version;
        SDL_Rect region;  // the whole image for the plain copy
        int mirror;
        uint32_t tint;  // packed RGBA baked into the pixels; UNTINTED for none
        uint64_t lastDraw;
        bool opaque;  // no pixel of the copy is see-through
    };
    struct TintCount {
        SDL_Rect region;
        int mirror;
        uint32_t tint;     // the tint of the latest draw
        int tintFrames;    // frames running drawn with that tint alone (0: another one this frame too)
        int colourFrames;  // the same for its colour, whatever its alpha
        uint64_t lastFrame;
    };
    int width = 1, height = 1;
    std::vector<uint8_t> png;            // the encoded image of a texture made from a PNG
    std::function<void(uint8_t*)> draw;  // what paints a drawn texture's pixels
    SDL_Surface* surface = nullptr;      // decoded pixels; null while a PNG is not decoded (or not drawn)
    uint32_t version = 1;
    bool smooth = true;
    mutable std::vector<Native> natives;
    mutable std::vector<TintCount> tintCounts;
    mutable uint64_t draws = 0;
    mutable int drawsSinceNewCopy = 0;

    ~Impl();
    /// The copy of `region` made for `renderer` as asked, or null.
    Native* Find(SDL_Renderer* renderer, const SDL_Rect& region, int mirror, uint32_t tint) const;
    /// The decoded pixels, decoding the PNG if they were let go; null if it cannot be read.
    SDL_Surface* Pixels(const std::string& name);
    void DropDecodedPixels();
};

namespace {
// Every live texture, so a renderer about to go can take its GPU copies with it. Never
// destroyed: textures held by other statics are released after this file's statics are gone.
std::vector<Texture::Impl*>& LiveTextures() {
    static auto* live = new std::vector<Texture::Impl*>();
    return *live;
}

void Forget(Texture::Impl* impl) {
    auto& live = LiveTextures();
    live.erase(std::remove(live.begin(), live.end(), impl), live.end());
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

uint64_t uploadedBytes = 0;  // main thread only, like all drawing
uint64_t drawnFrames = 0;    // frames begun, so steady tints can be told from changing ones

bool operator==(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

SDL_Surface* DecodePng(const void* data, size_t size, std::string* error) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!loaded) {
        if (error) *error = std::string("not a readable PNG (") + IMG_GetError() + ")";
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, PIXEL_FORMAT, 0);
    SDL_FreeSurface(loaded);
    if (!converted && error) *error = std::string("cannot convert the PNG: ") + SDL_GetError();
    return converted;
}

/// The size a PNG declares in its header, read without decoding; false when the bytes do
/// not start as a PNG does.
bool PngSize(const std::vector<uint8_t>& png, int& width, int& height) {
    static constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 33 || !std::equal(SIGNATURE, SIGNATURE + 8, png.begin())) return false;
    if (!std::equal(png.begin() + 12, png.begin() + 16, "IHDR")) return false;
    auto be32 = [&](size_t at) {
        return (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) | (uint32_t{png[at + 2]} << 8) | png[at + 3];
    };
    uint32_t w = be32(16), h = be32(20);
    constexpr uint32_t LARGEST = 16384;
    if (w == 0 || h == 0 || w > LARGEST || h > LARGEST) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

uint64_t Texture::UploadedBytes() { return uploadedBytes; }

void Texture::BeginFrame() { ++drawnFrames; }

uint32_t Texture::Packed(Color tint) {
    return (Uint32{Channel(tint.r)} << 24) | (Uint32{Channel(tint.g)} << 16) | (Uint32{Channel(tint.b)} << 8) |
           Uint32{Channel(tint.a)};
}

Texture::Impl::~Impl() {
    for (auto& n : natives) SDL_DestroyTexture(n.texture);
    if (surface) SDL_FreeSurface(surface);
}

Texture::Impl::Native* Texture::Impl::Find(SDL_Renderer* renderer, const SDL_Rect& region, int mirror,
                                           uint32_t tint) const {
    for (Native& n : natives) {
        if (n.renderer == renderer && n.mirror == mirror && n.tint == tint && n.region == region) return &n;
    }
    return nullptr;
}

SDL_Surface* Texture::Impl::Pixels(const std::string& textureName) {
    if (surface) return surface;
    if (draw) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        draw(rgba.data());
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PIXEL_FORMAT);
        if (surface) {
            SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, PIXEL_FORMAT,
                              surface->pixels, surface->pitch);
        }
        return surface;
    }
    if (png.empty()) return nullptr;
    std::string error;
    surface = DecodePng(png.data(), png.size(), &error);
    if (!surface) {
        // The header was sound when the texture was made; the body is not: draw nothing.
        log::Once("texture-" + textureName, LogLevel::Error,
                  "image \"" + textureName + "\": " + error + "; it is not drawn");
        png.clear();
    }
    return surface;
}

void Texture::Decode() const { impl->Pixels(name); }

void Texture::Impl::DropDecodedPixels() {
    if (!surface || (png.empty() && !draw)) return;
    SDL_FreeSurface(surface);
    surface = nullptr;
}

Texture::Texture(std::unique_ptr<Impl> i, std::string n) : impl(std::move(i)), name(std::move(n)) {
    LiveTextures().push_back(impl.get());
}

Texture::~Texture() { Forget(impl.get()); }

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, std::string name) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PIXEL_FORMAT);
    if (!impl->surface) return nullptr;
    impl->width = width;
    impl->height = height;
    auto texture = std::shared_ptr<Texture>(new Texture(std::move(impl), std::move(name)));
    if (rgba) texture->SetPixels(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPng(const void* data, size_t size, std::string name, std::string* error) {
    auto impl = std::make_unique<Impl>();
    const auto* bytes = static_cast<const uint8_t*>(data);
    impl->png.assign(bytes, bytes + size);
    if (!PngSize(impl->png, impl->width, impl->height)) {
        // Decoding gives the library's own account of what is wrong.
        SDL_Surface* surface = DecodePng(data, size, error);
        if (!surface) return nullptr;
        impl->surface = surface;
        impl->width = surface->w;
        impl->height = surface->h;
    }
    return std::shared_ptr<Texture>(new Texture(std::move(impl), std::move(name)));
}

std::shared_ptr<Texture> Texture::Drawn(int width, int height, std::function<void(uint8_t* rgba)> draw,
                                        std::string name) {
    auto impl = std::make_unique<Impl>();
    impl->width = std::max(width, 1);
    impl->height = std::max(height, 1);
    impl->draw = std::move(draw);
    return std::shared_ptr<Texture>(new Texture(std::move(impl), std::move(name)));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color, std::string name) {
    auto texture = FromPixels(width, height, nullptr, std::move(name));
    if (!texture) return nullptr;
    SDL_Surface* s = texture->impl->surface;
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)));
    return texture;
}

int Texture::Width() const { return impl->width; }
int Texture::Height() const { return impl->height; }

void Texture::SetPixels(const uint8_t* rgba) {
    impl->png.clear();  // the pixels given are the image from now on
    impl->draw = nullptr;
    if (!impl->surface) impl->surface = SDL_CreateRGBSurfaceWithFormat(0, impl->width, impl->height, 32, PIXEL_FORMAT);
    SDL_Surface* s = impl->surface;
    if (!s) return;
    SDL_ConvertPixels(s->w, s->h, SDL_PIXELFORMAT_RGBA32, rgba, s->w * 4, PIXEL_FORMAT, s->pixels, s->pitch);
    ++impl->version;
}

void Texture::SetSmooth(bool smooth) {
    impl->smooth = smooth;
    for (auto& n : impl->natives) {
        SDL_SetTextureScaleMode(n.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

Color Texture::PixelAt(int x, int y) const {
    SDL_Surface* s = impl->Pixels(name);
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::Clear();
    Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

namespace {
// A region of the surface's pixels, flipped and tinted as asked, for uploading a copy.
const void* RegionPixels(SDL_Surface* s, const SDL_Rect& r, int mirror, uint32_t tint, std::vector<Uint32>& scratch,
                         int& pitch) {
    const auto* src = static_cast<const Uint32*>(s->pixels);
    int stride = s->pitch / 4;
    if (mirror == 0 && tint == Texture::UNTINTED) {
        pitch = s->pitch;
        return src + r.y * stride + r.x;
    }
    pitch = r.w * 4;
    scratch.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
    // Tint channels as 0..255 multipliers, the same product the renderer's modulation gives.
    Uint32 tr = (tint >> 24) & 255u, tg = (tint >> 16) & 255u, tb = (tint >> 8) & 255u, ta = tint & 255u;
    bool tinted = tint != Texture::UNTINTED;
    for (int y = 0; y < r.h; ++y) {
        int sy = r.y + ((mirror & 2) ? r.h - 1 - y : y);
        for (int x = 0; x < r.w; ++x) {
            int sx = r.x + ((mirror & 1) ? r.w - 1 - x : x);
            Uint32 p = src[sy * stride + sx];
            if (tinted) {
                Uint32 a = ((p >> 24) * ta) / 255u, red = (((p >> 16) & 255u) * tr) / 255u;
                Uint32 g = (((p >> 8) & 255u) * tg) / 255u, b = ((p & 255u) * tb) / 255u;
                p = (a << 24) | (red << 16) | (g << 8) | b;
            }
            scratch[static_cast<size_t>(y * r.w + x)] = p;
        }
    }
    return scratch.data();
}

bool AllOpaque(const void* pixels, int w, int h, int pitch) {
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(pixels) + y * pitch);
        Uint32 alpha = 0xFF000000u;
        for (int x = 0; x < w; ++x) alpha &= row[x];
        if (alpha != 0xFF000000u) return false;
    }
    return true;
}

/// Hands the region's pixels to the copy; true when none of them is see-through, so the copy
/// can be drawn without blending (the same picture, at a fraction of the cost in software).
bool Upload(SDL_Texture* t, SDL_Surface* s, const SDL_Rect& region, int mirror, uint32_t tint) {
    std::vector<Uint32> scratch;
    int pitch = 0;
    const void* pixels = RegionPixels(s, region, mirror, tint, scratch, pitch);
    SDL_UpdateTexture(t, nullptr, pixels, pitch);
    uploadedBytes += static_cast<uint64_t>(region.w) * static_cast<uint64_t>(region.h) * 4u;
    return AllOpaque(pixels, region.w, region.h, pitch);
}

constexpr uint32_t ALPHA = 0xFFu;

// Counts a draw of a region with a tint, returning its record; `colourHeld` when the region
// was not drawn tinted before or its tint kept the colour it had.
const Texture::Impl::TintCount& CountTintedDraw(std::vector<Texture::Impl::TintCount>& counts, const SDL_Rect& region,
                                                int mirror, uint32_t tint, bool& colourHeld) {
    const uint64_t frame = drawnFrames;
    colourHeld = true;
    for (auto& c : counts) {
        if (c.mirror != mirror || !(c.region == region)) continue;
        bool sameColour = (c.tint | ALPHA) == (tint | ALPHA);
        if (c.lastFrame == frame) {
            if (c.tint != tint) c.tintFrames = 0;
            if (!sameColour) c.colourFrames = 0;
        } else {
            bool running = c.lastFrame + 1 == frame;
            c.tintFrames = running && c.tint == tint && c.tintFrames > 0 ? c.tintFrames + 1 : 1;
            c.colourFrames = running && sameColour && c.colourFrames > 0 ? c.colourFrames + 1 : 1;
            c.lastFrame = frame;
        }
        c.tint = tint;
        colourHeld = sameColour && c.colourFrames > 0;
        return c;
    }
    if (counts.size() < MAX_TINT_COUNTS)
        return counts.emplace_back(Texture::Impl::TintCount{region, mirror, tint, 1, 1, frame});
    auto oldest = std::min_element(counts.begin(), counts.end(),
                                   [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
    *oldest = {region, mirror, tint, 1, 1, frame};
    return *oldest;
}
}  // namespace

void* Texture::NativeFor(void* renderer) const {
    return RegionFor(renderer, 0, 0, impl->width, impl->height, 0, UNTINTED).native;
}

Texture::Region Texture::RegionFor(void* rendererPtr, int x, int y, int w, int h, int mirror, uint32_t tint) const {
    auto* renderer = static_cast<SDL_Renderer*>(rendererPtr);
    x = std::clamp(x, 0, impl->width - 1);
    y = std::clamp(y, 0, impl->height - 1);
    SDL_Rect region{x, y, std::clamp(w, 1, impl->width - x), std::clamp(h, 1, impl->height - y)};
    const uint64_t now = ++impl->draws;
    // What is baked into the copy drawn: nothing, the tint's colour (its alpha left to the
    // caller), or the whole tint.
    uint32_t wanted = UNTINTED;
    const uint32_t colour = tint | ALPHA;
    if (tint != UNTINTED && region.w * region.h <= MAX_TINTED_PIXELS) {
        bool colourHeld = false;
        const Impl::TintCount& count = CountTintedDraw(impl->tintCounts, region, mirror, tint, colourHeld);
        auto have = [&](uint32_t baked) { return impl->Find(renderer, region, mirror, baked) != nullptr; };
        // A colour on a sprite that has no plain copy yet, new or the one it had before, is most
        // likely its lasting colour (a label's, a tinted backdrop's, whatever fade it starts
        // with): baked at once, the plain copy is never made. Should the colour change after
        // all, modulation takes over.
        bool lastingColour = colourHeld && colour != UNTINTED && !have(UNTINTED);
        if (count.tintFrames >= BAKE_AFTER_FRAMES || (count.tintFrames > 0 && have(tint))) {
            wanted = tint;
        } else if (colour != UNTINTED && (count.colourFrames >= BAKE_AFTER_FRAMES || lastingColour ||
                                          (count.colourFrames > 0 && have(colour)))) {
            wanted = colour;
        }
    }
    // Each copy holds its own region only: an atlas page uploads just the sprites drawn.
    const SDL_Rect& key = region;
    Region found{nullptr, 0, 0, wanted};

    if (Impl::Native* copy = impl->Find(renderer, key, mirror, wanted)) {
        Impl::Native& n = *copy;
        n.lastDraw = now;
        if (n.version != impl->version) {
            SDL_Surface* s = impl->Pixels(name);
            if (!s) return {};
            n.opaque = Upload(n.texture, s, key, mirror, wanted);
            n.version = impl->version;
        }
        // Every copy drawing needs has been made: the decoded PNG is not needed for now.
        if (++impl->drawsSinceNewCopy > DROP_PIXELS_AFTER_DRAWS) impl->DropDecodedPixels();
        found.native = n.texture;
        found.opaque = n.opaque;
        return found;
    }
    SDL_Surface* s = impl->Pixels(name);
    if (!s) return {};
    if (wanted != UNTINTED) {
        size_t count = 0;
        auto oldest = impl->natives.end();
        for (auto it = impl->natives.begin(); it != impl->natives.end(); ++it) {
            if (it->renderer != renderer || it->tint == UNTINTED) continue;
            ++count;
            if (oldest == impl->natives.end() || it->lastDraw < oldest->lastDraw) oldest = it;
        }
        if (count >= MAX_TINTED_COPIES) {
            SDL_DestroyTexture(oldest->texture);
            impl->natives.erase(oldest);
        }
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, PIXEL_FORMAT, SDL_TEXTUREACCESS_STATIC, key.w, key.h);
    if (!t) return {};
    bool opaque = Upload(t, s, key, mirror, wanted);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, impl->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    impl->natives.push_back({renderer, t, impl->version, key, mirror, wanted, now, opaque});
    impl->drawsSinceNewCopy = 0;
    found.native = t;
    found.opaque = opaque;
    return found;
}

bool Texture::IsSmooth() const { return impl->smooth; }

void Texture::ReleaseNative(void* rendererPtr) {
    auto* renderer = static_cast<SDL_Renderer*>(rendererPtr);
    for (Impl* impl : LiveTextures()) {
        auto& list = impl->natives;
        for (auto it = list.begin(); it != list.end();) {
            if (it->renderer == renderer) {
                SDL_DestroyTexture(it->texture);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        sprite->region = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        sprite->name = texture->Name();
    }
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return sprite;
}

}  // namespace engine
