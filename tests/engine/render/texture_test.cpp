// Sprites of one atlas page, drawn mirrored and with a steady tint frame after frame, from a
// PNG that is decoded on first draw: every frame shows the same pixels (modulated at first,
// then from a baked copy), and only the drawn sprite's pixels are ever uploaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sdl_render_context.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;
using moonhop::testing::ColorNear;
using moonhop::testing::RenderFixture;

// A 400×100 page of four 100 px squares, red, green, blue, white, read back from a PNG the
// renderer's own screenshot writes.
std::string PagePng(const std::filesystem::path& file) {
    RenderFixture page(400, 100);
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    const uint8_t px[4] = {255, 255, 255, 255};
    auto white = engine::Sprite::FromTexture(engine::Texture::FromPixels(1, 1, px, "white"), 1);
    for (int i = 0; i < 4; ++i) {
        auto& o = engine::GameObject::Create("square");
        o.transform().SetPosition({-1.5f + static_cast<float>(i), 0, 0});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = white;
        r.color = colours[i];
    }
    page.camera->orthographicSize = 0.5f;
    page.Draw();
    std::string error;
    EXPECT_TRUE(page.display.SaveScreenshot(file.string(), &error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(TextureCopies, ASteadilyTintedMirroredSpriteUploadsOnlyItselfAndLooksTheSameEveryFrame) {
    moonhop::testing::TempDir dir;
    const std::string png = PagePng(dir / "page.png");
    std::string error;
    auto page = engine::Texture::FromPng(png.data(), png.size(), "page", &error);
    ASSERT_TRUE(page) << error;
    EXPECT_EQ(page->Width(), 400);

    RenderFixture f;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = page;
    sprite->region = {100, 0, 100, 100};  // the green square
    auto& o = engine::GameObject::Create("sprite");
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.flipX = true;
    r.color = Color(1, 1, 1, 0.5f);
    const uint64_t before = engine::Texture::UploadedBytes();
    for (int frame = 0; frame < 700; ++frame) {  // past the point where the page lets its pixels go
        f.Draw();
        if (frame % 50 == 0 || frame < 5) {
            ASSERT_TRUE(ColorNear(f.Pixel(540, 960), Color(0, 0.5f, 0))) << "frame " << frame;
            ASSERT_TRUE(ColorNear(f.Pixel(540 + 60, 960), Color::Black())) << "frame " << frame;
        }
    }
    const uint64_t region = 100 * 100 * 4;
    EXPECT_EQ(engine::Texture::UploadedBytes() - before, 2 * region) << "one mirrored copy, one tinted one";

    // A new tint after the decoded pixels were let go: decoded again, drawn right.
    r.color = Color(1, 1, 1, 1);
    for (int frame = 0; frame < 4; ++frame) f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(540, 960), Color(0, 1, 0)));
}

// Copies whose every pixel is opaque are drawn without blending; everything that can show
// what lies below must still blend, whatever was drawn from the same texture before.
TEST(TextureCopies, OnlyWhollyOpaqueDrawsSkipBlending) {
    const Color clear{1, 0, 0, 1};
    // 20×10: the left half opaque green, the right half blue at half alpha.
    std::vector<uint8_t> page(20 * 10 * 4);
    for (int i = 0; i < 200; ++i) {
        bool left = i % 20 < 10;
        uint8_t px[4] = {0, static_cast<uint8_t>(left ? 255 : 0), static_cast<uint8_t>(left ? 0 : 255),
                         static_cast<uint8_t>(left ? 255 : 128)};
        std::copy(px, px + 4, page.begin() + i * 4);
    }
    const Color green{0, 1, 0, 1}, blueOverClear{0.5f, 0, 0.5f, 1};
    auto halfOf = [](const std::shared_ptr<engine::Texture>& texture, float x) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = texture;
        sprite->region = {x, 0, 10, 10};
        sprite->pixelsPerUnit = 10;  // 1 unit, 100 px on screen
        return sprite;
    };
    auto place = [](std::shared_ptr<engine::Sprite> sprite, engine::Vec2 at, float turn, Color tint) {
        auto& o = engine::GameObject::Create("sprite");
        o.transform().SetPosition({at.x, at.y, 0});
        o.transform().SetRotation(turn);
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = std::move(sprite);
        r.color = tint;
        return &r;
    };
    RenderFixture f(600, 400);
    f.camera->orthographicSize = 2;
    f.camera->clearColor = clear;
    auto texture = engine::Texture::FromPixels(20, 10, page.data(), "page");
    texture->SetSmooth(false);
    place(halfOf(texture, 0), {-2, 0}, 0, Color::White());       // drawn at 100, 200
    place(halfOf(texture, 10), {0, 0}, 0, Color::White());       // 300, 200
    place(halfOf(texture, 0), {2, 0}, 0, Color(1, 1, 1, 0.5f));  // 500, 200
    place(halfOf(texture, 0), {-2, 1.5f}, 45, Color::White());   // turned: its corners stay clear
    auto* replaced = place(halfOf(engine::Texture::Solid(10, 10, green), 0), {0, 1.5f}, 0, Color::White());
    auto& mesh = engine::GameObject::Create("mesh").AddComponent<engine::ShapeRenderer>();
    const Color halfSeen{1, 1, 1, 0.5f};
    mesh.SetMesh({{{1.5f, -1.8f}, halfSeen, {0, 0}},
                  {{2.5f, -1.8f}, halfSeen, {0.5f, 0}},
                  {{2.5f, -0.8f}, halfSeen, {0.5f, 1}},
                  {{1.5f, -0.8f}, halfSeen, {0, 1}}},
                 {0, 1, 2, 0, 2, 3}, replaced->sprite->texture);
    mesh.sortingOrder = 1;  // after the opaque copy of the same texture
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(100, 200), green));
    EXPECT_TRUE(ColorNear(f.Pixel(300, 200), blueOverClear)) << "the see-through half of a page with an opaque one";
    EXPECT_TRUE(ColorNear(f.Pixel(500, 200), Color(0.5f, 0.5f, 0))) << "an opaque sprite faded by its tint";
    EXPECT_TRUE(ColorNear(f.Pixel(100, 50), green)) << "a turned opaque sprite";
    EXPECT_TRUE(ColorNear(f.Pixel(100 - 48, 50 - 48), clear)) << "the corner a turned sprite leaves";
    EXPECT_TRUE(ColorNear(f.Pixel(500, 330), Color(0.5f, 0.5f, 0))) << "a see-through mesh on an opaque texture";

    // Pixels replaced by see-through ones: the copy made opaque blends from now on.
    EXPECT_TRUE(ColorNear(f.Pixel(300, 50), green));
    std::vector<uint8_t> faint(10 * 10 * 4);
    for (size_t i = 0; i < faint.size(); i += 4) {
        faint[i + 1] = 255;
        faint[i + 3] = 128;
    }
    replaced->sprite->texture->SetPixels(faint.data());
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(300, 50), Color(0.5f, 0.5f, 0)));
}

// A generated picture holds no pixels until drawing needs them, and paints them again after
// letting them go.
TEST(TextureCopies, ADrawnTextureIsPaintedOnlyWhenItsPixelsAreNeeded) {
    int paints = 0;
    auto texture = engine::Texture::Drawn(
        8, 4,
        [&paints](uint8_t* rgba) {
            ++paints;
            for (int i = 0; i < 8 * 4; ++i) {
                uint8_t px[4] = {0, 0, 255, 255};
                std::copy(px, px + 4, rgba + i * 4);
            }
        },
        "drawn");
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(paints, 0);

    RenderFixture f(200, 200);
    f.camera->orthographicSize = 1;
    auto& r = engine::GameObject::Create("sprite").AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::Sprite::FromTexture(texture, 8);  // 1 × 0.5 units
    for (int frame = 0; frame < 700; ++frame) f.Draw();  // past the point where it lets its pixels go
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(ColorNear(f.Pixel(100, 100), Color(0, 0, 1)));
    r.color = Color(1, 1, 1, 0.5f);  // a copy not made yet: painted again
    for (int frame = 0; frame < 4; ++frame) f.Draw();
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(ColorNear(f.Pixel(100, 100), Color(0, 0, 0.5f)));
}

// Triangles sampling one sprite of a page (a quad that is no rectangle on screen, a dial's
// fan) hand the renderer that sprite's pixels alone, and sample them where they were.
TEST(TextureCopies, TrianglesOfOneSpriteUploadOnlyItsRegion) {
    RenderFixture f(400, 200);
    std::vector<uint8_t> page(400 * 100 * 4, 255);
    for (size_t i = 0; i < page.size(); i += 4) {
        bool second = (i / 4) % 400 >= 100 && (i / 4) % 400 < 200;  // the green square
        page[i] = second ? 0 : 255;
        page[i + 2] = second ? 0 : 255;
    }
    auto texture = engine::Texture::FromPixels(400, 100, page.data(), "page");
    engine::SdlRenderContext context(f.display.Renderer());
    context.Begin({400, 200}, nullptr, engine::Affine{});
    context.Clear(Color::Black());
    const uint64_t before = engine::Texture::UploadedBytes();
    // A trapezoid over the green square's uvs.
    context.DrawQuad(*texture, {engine::Vec2{150, 20}, {250, 20}, {280, 120}, {120, 120}},
                     {engine::Vec2{0.25f, 0}, {0.5f, 0}, {0.5f, 1}, {0.25f, 1}}, Color::White());
    const engine::Vertex fan[3] = {{{20, 150}, Color::White(), {0.25f, 0}},
                                   {{90, 150}, Color::White(), {0.5f, 0}},
                                   {{20, 190}, Color::White(), {0.25f, 1}}};
    const int corners[3] = {0, 1, 2};
    context.DrawTriangles(fan, 3, corners, 3, texture.get(), {100, 0, 100, 100});
    context.Flush();
    EXPECT_EQ(engine::Texture::UploadedBytes() - before, 100u * 100u * 4u) << "the green square alone, once";
    EXPECT_TRUE(ColorNear(f.Pixel(200, 70), Color(0, 1, 0)));
    EXPECT_TRUE(ColorNear(f.Pixel(30, 160), Color(0, 1, 0)));
    EXPECT_TRUE(ColorNear(f.Pixel(200, 150), Color::Black()));
}

TEST(TextureCopies, BytesThatAreNoPngAreRefusedAtOnce) {
    std::string error;
    EXPECT_FALSE(engine::Texture::FromPng("not an image", 12, "fake", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
