/*
 * Softens what has already been drawn by reading the frame back, averaging it into a small image,
 * box-blurring that and stretching it over the screen. The blur calls set a target, OnUpdate moves
 * the amount towards it, and Render uses the amount as the overlay's opacity. The pixel buffers
 * and the texture are members, so they carry over from one frame to the next.
 */
#include "engine/render/blur_effect.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/sdl_render_context.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// One horizontal then vertical box pass of radius 2 over an RGBA8 image.
void BoxBlur(std::vector<uint8_t>& img, std::vector<uint8_t>& tmp, int w, int h) {
    constexpr int R = 2;
    tmp.resize(img.size());
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass writes img into tmp and the second writes tmp back, so the result ends up
        // in img.
        const bool horizontal = pass == 0;
        const std::vector<uint8_t>& src = horizontal ? img : tmp;
        std::vector<uint8_t>& dst = horizontal ? tmp : img;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int sum[4] = {0, 0, 0, 0}, n = 0;
                for (int k = -R; k <= R; ++k) {
                    // Clamping repeats the border pixel, so n is 5 even at the edge: x = 0
                    // averages columns 0, 0, 0, 1, 2.
                    int sx = horizontal ? std::clamp(x + k, 0, w - 1) : x;
                    int sy = horizontal ? y : std::clamp(y + k, 0, h - 1);
                    const uint8_t* p = &src[static_cast<size_t>((sy * w + sx) * 4)];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                    ++n;
                }
                uint8_t* q = &dst[static_cast<size_t>((y * w + x) * 4)];
                for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>(sum[c] / n);
            }
        }
    }
}
}  // namespace

void BlurEffect::BlurIn() {
    Enable();
    target = 1;
}

// The component stays enabled; Render returns early once the amount reaches 0.
void BlurEffect::BlurOut() { target = 0; }

void BlurEffect::BlurAtOnce() {
    Enable();
    amount = target = 1;
}

void BlurEffect::Clear() { amount = target = 0; }

void BlurEffect::OnUpdate() {
    if (amount == target) return;
    // A full fade takes fadeSeconds: at 0.35, a 0.0175 s frame moves the amount by 0.05. Zero or
    // less finishes in one update.
    float step = fadeSeconds > 0 ? Time::UnscaledDeltaTime() / fadeSeconds : 1.0f;
    amount = mathf::MoveTowards(amount, target, step);
}

void BlurEffect::Render(RenderContext& context) {
    auto* sdl = dynamic_cast<SdlRenderContext*>(&context);
    if (!sdl || amount <= 0) return;
    Vec2 screen = context.ScreenPixels();
    int fw = static_cast<int>(screen.x), fh = static_cast<int>(screen.y);
    int d = std::max(downscale, 1);
    int sw = std::max(fw / d, 1), sh = std::max(fh / d, 1);
    if (fw <= 0 || fh <= 0) return;
    sdl->Flush();
    frame.resize(static_cast<size_t>(fw) * static_cast<size_t>(fh));
    // RGBA32 fixes the byte order as R, G, B, A on every platform, which the per-channel sums
    // below rely on.
    if (SDL_RenderReadPixels(sdl->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, frame.data(), fw * 4) != 0) return;
    small.assign(static_cast<size_t>(sw * sh * 4), 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(frame.data());
    // Average every d×d block; sampling a sparse grid inside the block keeps this cheap.
    int stepIn = std::max(d / 4, 1);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            int sum[4] = {0, 0, 0, 0}, n = 0;
            // With d = 8 the step is 2, so 16 of the block's 64 pixels are read.
            for (int by = 0; by < d; by += stepIn) {
                for (int bx = 0; bx < d; bx += stepIn) {
                    // The clamp matters only when the frame is smaller than one block.
                    int px = std::min(x * d + bx, fw - 1), py = std::min(y * d + by, fh - 1);
                    const uint8_t* p =
                        bytes + (static_cast<size_t>(py) * static_cast<size_t>(fw) + static_cast<size_t>(px)) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                    ++n;
                }
            }
            uint8_t* q = &small[static_cast<size_t>((y * sw + x) * 4)];
            for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(sum[c] / n);
            // Opaque, so the amount alone decides the overlay's opacity.
            q[3] = 255;
        }
    }
    BoxBlur(small, temp, sw, sh);
    // A window resize or a changed downscale needs a new texture; otherwise the existing one is
    // refilled.
    if (!texture || texture->Width() != sw || texture->Height() != sh) {
        texture = Texture::FromPixels(sw, sh, small.data(), "blur");
    } else {
        texture->SetPixels(small.data());
    }
    if (!texture) return;
    std::array<Vec2, 4> corners = {Vec2{0, 0}, Vec2{screen.x, 0}, Vec2{screen.x, screen.y}, Vec2{0, screen.y}};
    std::array<Vec2, 4> uvs = {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    context.DrawQuad(*texture, corners, uvs, Color::White().WithAlpha(amount));
}

}  // namespace engine
