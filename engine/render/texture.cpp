#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

namespace engine {

// Pixels are kept in the renderer's own target format so the software copy path does no
// per-pixel conversion.
constexpr Uint32 PIXEL_FORMAT = SDL_PIXELFORMAT_ARGB8888;

struct Texture::Impl {
    struct Native {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
        uint32_t version;
        int mirror;
        uint32_t tint;   // packed RGBA baked into the pixels; UNTINTED for the plain copy
    };
    SDL_Surface* surface = nullptr;
    uint32_t version = 1;
    bool smooth = true;
    mutable std::vector<Native> natives;
    mutable uint32_t lastTint = Texture::UNTINTED;
    mutable int tintRun = 0;

    ~Impl();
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
}  // namespace

uint64_t Texture::UploadedBytes() { return uploadedBytes; }

Texture::Impl::~Impl() {
    for (auto& n : natives) SDL_DestroyTexture(n.texture);
    if (surface) SDL_FreeSurface(surface);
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
    auto texture = std::shared_ptr<Texture>(new Texture(std::move(impl), std::move(name)));
    if (rgba) texture->SetPixels(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPng(const void* data, size_t size, std::string name, std::string* error) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!loaded) {
        if (error) *error = std::string("not a readable PNG (") + IMG_GetError() + ")";
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, PIXEL_FORMAT, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        if (error) *error = std::string("cannot convert the PNG: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = converted;
    return std::shared_ptr<Texture>(new Texture(std::move(impl), std::move(name)));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color, std::string name) {
    auto texture = FromPixels(width, height, nullptr, std::move(name));
    if (!texture) return nullptr;
    SDL_Surface* s = texture->impl->surface;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)));
    return texture;
}

int Texture::Width() const { return impl->surface->w; }
int Texture::Height() const { return impl->surface->h; }

void Texture::SetPixels(const uint8_t* rgba) {
    SDL_Surface* s = impl->surface;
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
    SDL_Surface* s = impl->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::Clear();
    Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

namespace {
// The surface's pixels, flipped and tinted as asked, for uploading a variant.
const void* VariantPixels(SDL_Surface* s, int mirror, uint32_t tint, std::vector<Uint32>& scratch) {
    if (mirror == 0 && tint == Texture::UNTINTED) return s->pixels;
    scratch.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    const auto* src = static_cast<const Uint32*>(s->pixels);
    int stride = s->pitch / 4;
    // Tint channels as 0..256 multipliers, the same product the renderer's modulation gives.
    Uint32 tr = (tint >> 24) & 255u, tg = (tint >> 16) & 255u, tb = (tint >> 8) & 255u, ta = tint & 255u;
    bool tinted = tint != Texture::UNTINTED;
    for (int y = 0; y < s->h; ++y) {
        int sy = (mirror & 2) ? s->h - 1 - y : y;
        for (int x = 0; x < s->w; ++x) {
            int sx = (mirror & 1) ? s->w - 1 - x : x;
            Uint32 p = src[sy * stride + sx];
            if (tinted) {
                Uint32 a = ((p >> 24) * ta) / 255u, r = (((p >> 16) & 255u) * tr) / 255u;
                Uint32 g = (((p >> 8) & 255u) * tg) / 255u, b = ((p & 255u) * tb) / 255u;
                p = (a << 24) | (r << 16) | (g << 8) | b;
            }
            scratch[static_cast<size_t>(y * s->w + x)] = p;
        }
    }
    return scratch.data();
}

void Upload(SDL_Texture* t, SDL_Surface* s, int mirror, uint32_t tint) {
    std::vector<Uint32> scratch;
    const void* pixels = VariantPixels(s, mirror, tint, scratch);
    SDL_UpdateTexture(t, nullptr, pixels, pixels == s->pixels ? s->pitch : s->w * 4);
    uploadedBytes += static_cast<uint64_t>(s->w) * static_cast<uint64_t>(s->h) * 4u;
}
}  // namespace

void* Texture::NativeFor(void* rendererPtr, int mirror, uint32_t tint) const {
    auto* renderer = static_cast<SDL_Renderer*>(rendererPtr);
    for (auto& n : impl->natives) {
        if (n.renderer != renderer || n.mirror != mirror || n.tint != tint) continue;
        if (n.version != impl->version) {
            Upload(n.texture, impl->surface, mirror, tint);
            n.version = impl->version;
        }
        return n.texture;
    }
    if (tint != UNTINTED) {
        // Keep only a couple of tinted copies per texture: the oldest goes.
        int count = 0;
        for (const auto& n : impl->natives) count += n.renderer == renderer && n.tint != UNTINTED;
        if (count >= MAX_TINTED_COPIES) {
            for (auto it = impl->natives.begin(); it != impl->natives.end(); ++it) {
                if (it->renderer == renderer && it->tint != UNTINTED) {
                    SDL_DestroyTexture(it->texture);
                    impl->natives.erase(it);
                    break;
                }
            }
        }
    }
    SDL_Surface* s = impl->surface;
    SDL_Texture* t = SDL_CreateTexture(renderer, PIXEL_FORMAT, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (!t) return nullptr;
    Upload(t, s, mirror, tint);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, impl->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    impl->natives.push_back({renderer, t, impl->version, mirror, tint});
    return t;
}

int Texture::NoteTint(uint32_t tint) const {
    if (tint != impl->lastTint) {
        impl->lastTint = tint;
        impl->tintRun = 0;
    }
    return ++impl->tintRun;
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
