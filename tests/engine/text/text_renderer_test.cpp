/*
 * Draws a text label through the render fixture and checks both the screen pixels and the
 * renderer's own counters. Each test sets properties on the label, runs Frame and then Draw, and
 * only then reads pixels, RasterCount or CurrentTexture, since those reflect the last frame. The
 * raster count separates changes that need new glyph pixels, such as new text or a camera zoom,
 * from tint and alignment changes, which reuse the texture.
 */
#include "engine/text/text_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/render_fixture.h"
#include "engine/render/texture.h"
#include "engine/text/font_library.h"

namespace {

using engine::Color;
using engine::TextAlignH;
using engine::TextAlignV;
using moonhop::testing::RenderFixture;

// The screen rectangle (pixels) where the last frame has anything brighter than the background.
struct Ink {
    // Inverted start values let the first bright pixel replace all four edges; right stays -1 when
    // none is found, which is what Any tests.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Any() const { return right >= 0; }
};

// Samples every step-th pixel in both directions, so with step 2 an edge can lie one pixel inside
// the real one. Brightness is the sum of the three channels: full red text sums to 1.0 and still
// counts as ink.
Ink FindInk(const RenderFixture& f, int step = 2) {
    Ink ink;
    for (int y = 0; y < 1920; y += step) {
        for (int x = 0; x < 1080; x += step) {
            Color c = f.Pixel(x, y);
            if (c.r + c.g + c.b < 0.6f) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FontLibrary::Instance().SetFolder(MOONHOP_BIN_DIR "/fonts");
        auto& o = engine::GameObject::Create("label");
        text = &o.AddComponent<engine::TextRenderer>();
        text->SetText("Stage 12");
        text->style.fontSize = 80;
    }
    RenderFixture f;
    engine::TextRenderer* text = nullptr;
};

TEST_F(TextRendererTest, DrawsAtItsAlignmentAndRedrawsPixelsOnlyOnChange) {
    text->SetAlignment(TextAlignH::Center, TextAlignV::Middle);
    f.Frame();
    f.Draw();
    Ink centred = FindInk(f);
    ASSERT_TRUE(centred.Any());
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 540, 12);
    EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 960, 24);
    EXPECT_EQ(text->RasterCount(), 1u);
    const engine::Texture* texture = text->CurrentTexture();

    for (int i = 0; i < 10; ++i) {
        // Alpha runs from 1.0 down to 0.55 over the ten frames.
        text->SetAlpha(1.0f - 0.05f * static_cast<float>(i));  // a fade is a tint only
        f.Frame();
        f.Draw();
    }
    EXPECT_EQ(text->RasterCount(), 1u) << "unchanged text is not drawn into pixels again";
    EXPECT_EQ(text->CurrentTexture(), texture);

    text->SetAlignment(TextAlignH::Left, TextAlignV::Top);
    text->color = Color{1, 0, 0, 1};
    f.Frame();
    f.Draw();
    Ink corner = FindInk(f);
    ASSERT_TRUE(corner.Any());
    EXPECT_GE(corner.left, 540) << "the box's top-left corner sits on the object";
    EXPECT_GE(corner.top, 960);
    Color c = f.Pixel((corner.left + corner.right) / 2, (corner.top + corner.bottom) / 2);
    EXPECT_LT(c.g, 0.1f) << "the colour tints the white glyphs";
    EXPECT_EQ(text->RasterCount(), 1u) << "alignment moves the box, it does not redraw it";

    text->SetText("Stage 13");
    f.Frame();
    f.Draw();
    EXPECT_EQ(text->RasterCount(), 2u);
}

TEST_F(TextRendererTest, ZoomingInDrawsSharperPixelsOfTheSameWorldSize) {
    f.Frame();
    f.Draw();
    int width = text->CurrentTexture()->Width();
    engine::Vec2 size = text->Size();
    // The view is now 9.6 units high, so 1920 / 9.6 gives 200 pixels a unit. The texture must
    // double in width while Size, in world units, stays put.
    f.camera->orthographicSize = 4.8f;  // twice the pixels per world unit
    f.Frame();
    f.Draw();
    EXPECT_NEAR(text->CurrentTexture()->Width(), 2 * width, 4);
    EXPECT_NEAR(text->Size().x, size.x, 0.05f);
    EXPECT_EQ(text->RasterCount(), 2u);
}

}  // namespace
