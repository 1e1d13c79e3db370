// Sprites of one atlas page, drawn mirrored and with a steady tint frame after frame, from a
// PNG that is decoded on first draw: every frame shows the same pixels (modulated at first,
// then from a baked copy), and only the drawn sprite's pixels are ever uploaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/object.h"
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

TEST(TextureCopies, BytesThatAreNoPngAreRefusedAtOnce) {
    std::string error;
    EXPECT_FALSE(engine::Texture::FromPng("not an image", 12, "fake", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
