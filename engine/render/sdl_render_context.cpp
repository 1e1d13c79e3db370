#include "engine/render/sdl_render_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace engine {

namespace {
// Clamping first keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 becomes 127.5 +
// 0.5 = 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
constexpr float EPS = 0.01f;
bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }
}  // namespace

SdlRenderContext::SdlRenderContext(SDL_Renderer* r) : renderer(r) {
    vertexBuffer.reserve(256);
    clips.reserve(8);
}

SdlRenderContext::~SdlRenderContext() = default;

// Starts with an empty clip stack, so an unmatched PushClip from an earlier pass cannot cut off
// this one. drawCalls runs on until ResetDrawCalls.
void SdlRenderContext::Begin(Vec2 screenPixels, const Camera* cam, const Affine& transform) {
    screen = screenPixels;
    camera = cam;
    toScreen = transform;
    clips.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlRenderContext::Clear(Color color) {
    // A full-screen fill costs as much as a backdrop copied over it: wait for the first draw.
    clearPending = true;
    pendingClear = color;
    ++drawCalls;
}

void SdlRenderContext::Flush() {
    if (!clearPending) return;
    clearPending = false;
    SDL_SetRenderDrawColor(renderer, Channel(pendingClear.r), Channel(pendingClear.g), Channel(pendingClear.b), 255);
    SDL_RenderClear(renderer);
}

void SdlRenderContext::DrawQuad(const Texture& texture, const std::array<Vec2, 4>& corners,
                                const std::array<Vec2, 4>& uvs, Color tint) {
    if (tint.a <= 0) return;
    std::array<Vec2, 4> s;
    for (int i = 0; i < 4; ++i) s[i] = toScreen.Apply(corners[i]);
    if (TryCopyRect(texture, s, uvs, tint)) return;
    Vertex v[4];
    Vec2 low = uvs[0], high = uvs[0];
    for (int i = 0; i < 4; ++i) {
        v[i] = {corners[i], tint, uvs[i]};
        low = {std::min(low.x, uvs[i].x), std::min(low.y, uvs[i].y)};
        high = {std::max(high.x, uvs[i].x), std::max(high.y, uvs[i].y)};
    }
    // A sprite's quad samples just its region: only that need be at hand.
    float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    Rect region{std::floor(low.x * tw), std::floor(low.y * th), 0, 0};
    region.width = std::ceil(high.x * tw) - region.x;
    region.height = std::ceil(high.y * th) - region.y;
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(v, 4, INDICES, 6, &texture, region);
}

// A quad that is a rectangle on screen with an axis-aligned texture region is a (rotated,
// mirrored) copy, which the software renderer does far faster than triangles.
bool SdlRenderContext::TryCopyRect(const Texture& texture, const std::array<Vec2, 4>& s, const std::array<Vec2, 4>& uvs,
                                   Color tint) {
    Vec2 e1 = s[1] - s[0], e3 = s[3] - s[0];
    float l1 = e1.Length(), l3 = e3.Length();
    if (l1 < 1e-3f || l3 < 1e-3f) return true;  // degenerate: nothing to draw
    // Wholly off screen: nothing to draw, and nothing of its texture need be handed over.
    float x0 = std::min({s[0].x, s[1].x, s[2].x, s[3].x}), x1 = std::max({s[0].x, s[1].x, s[2].x, s[3].x});
    float y0 = std::min({s[0].y, s[1].y, s[2].y, s[3].y}), y1 = std::max({s[0].y, s[1].y, s[2].y, s[3].y});
    if (x1 <= 0 || y1 <= 0 || x0 >= screen.x || y0 >= screen.y) return true;
    Vec2 expected = s[1] + e3;
    if (!Near(expected.x, s[2].x, 0.5f) || !Near(expected.y, s[2].y, 0.5f)) return false;
    if (std::fabs(Vec2::Dot(e1, e3)) > EPS * l1 * l3) return false;
    Vec2 du1 = uvs[1] - uvs[0], du3 = uvs[3] - uvs[0];
    if (!Near(du1.y, 0, 1e-6f) || !Near(du3.x, 0, 1e-6f) || du1.x == 0 || du3.y == 0) return false;
    if (!Near(uvs[2].x, uvs[1].x, 1e-6f) || !Near(uvs[2].y, uvs[3].y, 1e-6f)) return false;

    // Screen directions of increasing u and v.
    Vec2 uDir = e1 / l1 * (du1.x > 0 ? 1.0f : -1.0f);
    Vec2 vDir = e3 / l3 * (du3.y > 0 ? 1.0f : -1.0f);
    float angle = std::atan2(uDir.y, uDir.x);
    Vec2 unflippedV{-std::sin(angle), std::cos(angle)};
    bool flipV = Vec2::Dot(vDir, unflippedV) < 0;

    float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    float umin = std::min(uvs[0].x, uvs[1].x), umax = std::max(uvs[0].x, uvs[1].x);
    float vmin = std::min(uvs[0].y, uvs[3].y), vmax = std::max(uvs[0].y, uvs[3].y);
    SDL_Rect src{static_cast<int>(std::lround(umin * tw)), static_cast<int>(std::lround(vmin * th)),
                 static_cast<int>(std::lround((umax - umin) * tw)), static_cast<int>(std::lround((vmax - vmin) * th))};
    // Upright or upside-down copies (mirrored or not) draw from a pre-flipped texture: the
    // renderer's own flip and rotation paths cost several times a plain copy.
    double degrees = static_cast<double>(angle * RAD2DEG);
    int mirror = -1;
    if (std::fabs(degrees) < 0.01) mirror = flipV ? 2 : 0;
    else if (std::fabs(std::fabs(degrees) - 180.0) < 0.01) mirror = flipV ? 1 : 3;
    SDL_Color c = ToSdl(tint);
    const uint32_t packed = Texture::Packed(tint);
    Texture::Region region = texture.RegionFor(renderer, src.x, src.y, src.w, src.h, std::max(mirror, 0), packed);
    auto* native = static_cast<SDL_Texture*>(region.native);
    if (!native) return true;
    if (region.baked == packed) c = {255, 255, 255, 255};
    else if (region.baked != Texture::UNTINTED) c = {255, 255, 255, c.a};  // the colour is in the copy
    src.x = region.x;
    src.y = region.y;

    SDL_SetTextureColorMod(native, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(native, c.a);
    // Opaque pixels at full alpha cover what lies below exactly as blending them would. (Only
    // for straight copies: a turned copy has see-through corners.)
    bool cover = region.opaque && c.a == 255 && mirror >= 0;
    SDL_SetTextureBlendMode(native, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A copy at its own size needs no filtering, and filtering forces the slow path. The
    // renderer truncates sizes to whole pixels, so 95.9999 px would mean "scale": snap instead.
    bool unscaled =
        std::fabs(l1 - static_cast<float>(src.w)) < 0.5f && std::fabs(l3 - static_cast<float>(src.h)) < 0.5f;
    Vec2 centre = s[0] + (e1 + e3) * 0.5f;
    float w = unscaled ? static_cast<float>(src.w) : std::round(l1),
          h = unscaled ? static_cast<float>(src.h) : std::round(l3);
    SDL_FRect dst{std::round(centre.x - w * 0.5f), std::round(centre.y - h * 0.5f), w, h};
    SDL_SetTextureScaleMode(native, unscaled || !texture.IsSmooth() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    bool coversScreen =
        cover && clips.empty() && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= screen.x && dst.y + dst.h >= screen.y;
    if (coversScreen) clearPending = false;  // the clear would never be seen
    Flush();
    if (mirror >= 0) {
        SDL_RenderCopyF(renderer, native, &src, &dst);
    } else {
        SDL_RenderCopyExF(renderer, native, &src, &dst, degrees, nullptr, flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
    ++drawCalls;
    return true;
}

// An untextured quad of one colour that is an upright rectangle on screen (a panel, a dim,
// a bar) is a rectangle fill, far cheaper in software than rasterising two triangles.
bool SdlRenderContext::TryFillRect(const Vertex* v, int vertexCount, const int* indices, int indexCount) {
    static constexpr int FAN[6] = {0, 1, 2, 0, 2, 3};
    if (vertexCount != 4 || indexCount != 6 || !std::equal(indices, indices + 6, FAN)) return false;
    for (int i = 1; i < 4; ++i) {
        if (!(v[i].color == v[0].color)) return false;
    }
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = toScreen.Apply(v[i].position);
    bool upright = (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
                   (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
    if (!upright) return false;
    float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
    float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
    SDL_Color c = ToSdl(v[0].color);
    if (c.a == 0) return true;
    // Whole pixels whose centres lie inside, as the triangles would cover them.
    SDL_Rect rect{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    rect.w = static_cast<int>(std::lround(x1)) - rect.x;
    rect.h = static_cast<int>(std::lround(y1)) - rect.y;
    if (c.a == 255 && clips.empty() && rect.x <= 0 && rect.y <= 0 && static_cast<float>(rect.x + rect.w) >= screen.x &&
        static_cast<float>(rect.y + rect.h) >= screen.y) {
        clearPending = false;  // the clear would never be seen
    }
    Flush();
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    if (rect.w > 0 && rect.h > 0) SDL_RenderFillRect(renderer, &rect);
    ++drawCalls;
    return true;
}

// A solid fan (a rounded panel, a pill) filled as rows of rectangles: the same pixels as its
// triangles, a fraction of the work in software.
bool SdlRenderContext::TryFillFan(const Vertex* v, int vertexCount, const int* indices, int indexCount) {
    Vec2 size = ScreenPixels();
    if (!fan.Build(v, vertexCount, indices, indexCount, toScreen, static_cast<int>(size.x), static_cast<int>(size.y)))
        return false;
    SDL_Color c = ToSdl(v[indices[0]].color);
    const auto& rows = fan.Rows();
    if (c.a == 0 || rows.empty()) return true;
    Flush();
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(renderer, rows.data(), static_cast<int>(rows.size()));
    ++drawCalls;
    return true;
}

void SdlRenderContext::DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                                     const Texture* texture, Rect region) {
    if (vertexCount <= 0) return;
    if (!texture && indices && TryFillRect(vertices, vertexCount, indices, indexCount)) return;
    if (!texture && indices && TryFillFan(vertices, vertexCount, indices, indexCount)) return;
    // Where the uvs stay inside a region (a sprite of an atlas page), the copy of that region
    // is enough: the rest of the page need never be handed to the renderer.
    SDL_Texture* native = nullptr;
    Vec2 uvOffset{0, 0}, uvScale{1, 1};
    if (texture) {
        // Within the texture, whole pixels.
        float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        float x0 = std::clamp(std::floor(region.x), 0.0f, tw), y0 = std::clamp(std::floor(region.y), 0.0f, th);
        float x1 = std::clamp(std::ceil(region.x + region.width), 0.0f, tw);
        float y1 = std::clamp(std::ceil(region.y + region.height), 0.0f, th);
        region = {x0, y0, x1 - x0, y1 - y0};
    }
    if (texture && region.width >= 1 && region.height >= 1) {
        Texture::Region copy =
            texture->RegionFor(renderer, static_cast<int>(region.x), static_cast<int>(region.y),
                               static_cast<int>(region.width), static_cast<int>(region.height), 0, Texture::UNTINTED);
        native = static_cast<SDL_Texture*>(copy.native);
        float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        uvScale = {tw / region.width, th / region.height};
        uvOffset = {region.x / tw, region.y / th};
    } else if (texture) {
        native = static_cast<SDL_Texture*>(texture->NativeFor(renderer));
    }
    if (texture && !native) return;
    Flush();
    if (native) {
        SDL_SetTextureColorMod(native, 255, 255, 255);
        SDL_SetTextureAlphaMod(native, 255);
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    } else {
        // Untextured triangles blend by the renderer's own mode, which the last fill may have left off.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    vertexBuffer.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        Vec2 p = toScreen.Apply(vertices[i].position);
        Vec2 uv{(vertices[i].uv.x - uvOffset.x) * uvScale.x, (vertices[i].uv.y - uvOffset.y) * uvScale.y};
        vertexBuffer[static_cast<size_t>(i)] = {{p.x, p.y}, ToSdl(vertices[i].color), {uv.x, uv.y}};
    }
    SDL_RenderGeometry(renderer, native, vertexBuffer.data(), vertexCount, indices, indices ? indexCount : 0);
    ++drawCalls;
}

// Intersecting with the current top means a nested clip can only shrink the area: x from 80 to 150
// inside 0 to 100 becomes 80 to 100. Disjoint rectangles give a size of zero, not a negative one.
void SdlRenderContext::PushClip(Rect r) {
    if (!clips.empty()) {
        const Rect& o = clips.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips.push_back(r);
    ApplyClip();
}

void SdlRenderContext::PopClip() {
    if (!clips.empty()) clips.pop_back();
    ApplyClip();
}

void SdlRenderContext::ApplyClip() {
    if (clips.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const Rect& r = clips.back();
    // Rounds outwards so that partly covered edge pixels stay visible: x 10.3 with width 5 becomes
    // 10 to 16.
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    // An empty clip must still clip everything: SDL treats a zero-size rect as "no clip".
    SDL_Rect rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    if (rect.w == 0 || rect.h == 0) rect = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer, &rect);
}

}  // namespace engine
