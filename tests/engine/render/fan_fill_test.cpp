// Solid fans (rounded panels, pills, discs) are filled as rows of rectangles instead of being
// rasterised as triangles: the pixels they cover must be the very pixels SDL's own rasteriser
// covers for the same triangles, whatever their size, winding, cut-off corners or clipping.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sdl_render_context.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr int W = 240, H = 160;

/// A software renderer on a frame of its own, cleared to `background`.
struct Frame {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    explicit Frame(SDL_Color background) {
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer);
    }
    ~Frame() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    Uint32 At(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x]; }
};

struct Fan {
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
};

/// The fan a rounded panel is drawn with: from the middle of its top edge round four arcs.
Fan RoundedPanel(float x, float y, float w, float h, float radius, Color color, bool clockwise) {
    Fan fan;
    fan.vertices.push_back({{x + w * 0.5f, y}, color, {}});
    const Vec2 centres[4] = {{x + radius, y + radius},
                             {x + radius, y + h - radius},
                             {x + w - radius, y + h - radius},
                             {x + w - radius, y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= 8; ++s) {
            float a = 1.5707964f * (static_cast<float>(corner + 1) + static_cast<float>(s) / 8);
            fan.vertices.push_back(
                {{centres[corner].x + std::cos(a) * radius, centres[corner].y - std::sin(a) * radius}, color, {}});
        }
    }
    for (int i = 1; i + 1 < static_cast<int>(fan.vertices.size()); ++i) {
        fan.indices.insert(fan.indices.end(), {0, clockwise ? i : i + 1, clockwise ? i + 1 : i});
    }
    if (!clockwise) {
        // The same triangles listed the other way round keep the chain of a fan.
        Fan reversed;
        reversed.vertices = fan.vertices;
        int last = static_cast<int>(fan.vertices.size()) - 1;
        for (int i = last; i > 1; --i) reversed.indices.insert(reversed.indices.end(), {0, i, i - 1});
        return reversed;
    }
    return fan;
}

/// A disc (or, with every other point pulled in, a star) fanned from its centre, going
/// `turns` times round.
Fan Disc(Vec2 centre, float radius, int points, Color color, float inner = 1, int turns = 1) {
    Fan fan;
    fan.vertices.push_back({centre, color, {}});
    for (int i = 0; i <= points; ++i) {
        float a = 6.2831853f * static_cast<float>(turns * i) / static_cast<float>(points);
        float r = i % 2 ? radius * inner : radius;
        fan.vertices.push_back({{centre.x + std::cos(a) * r, centre.y + std::sin(a) * r}, color, {}});
        if (i > 0) fan.indices.insert(fan.indices.end(), {0, i, i + 1});
    }
    return fan;
}

/// A panel with its corners cut at 45° between whole pixels: its slanted edges run through
/// pixel centres, where only the owning edge's side may draw them.
Fan Chamfered(Color color) {
    const Vec2 outline[] = {{120, 20},  {70, 20},   {50, 40},  {50, 120}, {70, 140},
                            {170, 140}, {190, 120}, {190, 40}, {170, 20}};
    Fan fan;
    for (Vec2 p : outline) fan.vertices.push_back({p, color, {}});
    for (int i = 1; i + 1 < 9; ++i) fan.indices.insert(fan.indices.end(), {0, i, i + 1});
    return fan;
}

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

TEST(FanFill, CoversTheSamePixelsAsTheRasterisersTriangles) {
    const Color opaque{0.9f, 0.6f, 0.2f, 1}, translucent{0.04f, 0.05f, 0.12f, 0.85f};
    struct Case {
        std::string name;
        Fan fan;
        bool filled = true;  // else left to the rasteriser
    };
    const std::vector<Case> cases = {
        {"panel", RoundedPanel(20.3f, 14.7f, 180, 110, 24, opaque, true)},
        {"panel wound the other way", RoundedPanel(20.3f, 14.7f, 180, 110, 24, opaque, false)},
        {"pill", RoundedPanel(30, 60, 170, 26, 13, opaque, true)},
        {"small corners cut to shared pixels", RoundedPanel(11.5f, 9.25f, 18, 56, 3.2f, opaque, true)},
        {"square corners", RoundedPanel(40, 40, 90, 50, 0, opaque, true)},
        {"off the frame's edges", RoundedPanel(-30.6f, -20.2f, 300, 200, 40, opaque, true)},
        {"disc", Disc({120, 80}, 61.3f, 40, opaque)},
        {"chamfered panel, its slopes through pixel centres", Chamfered(opaque)},
        {"star", Disc({120, 80}, 70, 10, opaque, 0.4f)},
        {"twice round (left to the rasteriser)", Disc({120, 80}, 50, 21, translucent, 1, 2), false},
        {"translucent panel", RoundedPanel(20.3f, 14.7f, 180, 110, 24, translucent, true)},
    };
    const SDL_Color background{60, 80, 140, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FanSpans spans;
        EXPECT_EQ(spans.Build(c.fan.vertices.data(), static_cast<int>(c.fan.vertices.size()), c.fan.indices.data(),
                              static_cast<int>(c.fan.indices.size()), engine::Affine{}, W, H),
                  c.filled);
        Frame ours(background), theirs(background);
        engine::SdlRenderContext context(ours.renderer);
        context.Begin({W, H}, nullptr, engine::Affine{});
        // A fill that switches blending off first: the fan must not inherit that.
        context.FillRect({0, 0, 4, 4}, Color(0.2f, 0.3f, 0.4f, 1));
        context.DrawTriangles(c.fan.vertices.data(), static_cast<int>(c.fan.vertices.size()), c.fan.indices.data(),
                              static_cast<int>(c.fan.indices.size()), nullptr, {});
        SDL_RenderFlush(ours.renderer);

        std::vector<SDL_Vertex> sdl;
        for (const auto& v : c.fan.vertices) sdl.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
        SDL_SetRenderDrawBlendMode(theirs.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(theirs.renderer, 51, 77, 102, 255);
        SDL_Rect corner{0, 0, 4, 4};
        SDL_RenderFillRect(theirs.renderer, &corner);
        SDL_SetRenderDrawBlendMode(theirs.renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(theirs.renderer, nullptr, sdl.data(), static_cast<int>(sdl.size()), c.fan.indices.data(),
                           static_cast<int>(c.fan.indices.size()));
        SDL_RenderFlush(theirs.renderer);

        const bool exact = c.fan.vertices[0].color.a >= 1;
        int covered = 0, differing = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                Uint32 a = ours.At(x, y), b = theirs.At(x, y);
                bool background_a = (a & 0xFFFFFFu) == 0x3C508Cu, background_b = (b & 0xFFFFFFu) == 0x3C508Cu;
                covered += !background_b;
                ASSERT_EQ(background_a, background_b) << "pixel " << x << "," << y;
                // Blending rounds a step apart between rectangle fills and triangles.
                for (int shift = 0; shift < 24 && !exact; shift += 8) {
                    ASSERT_NEAR(static_cast<int>((a >> shift) & 255u), static_cast<int>((b >> shift) & 255u), 1)
                        << "pixel " << x << "," << y;
                }
                differing += exact && a != b;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(covered, 100);
    }
}

}  // namespace
