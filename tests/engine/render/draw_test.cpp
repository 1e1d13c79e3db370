/*
 * Draws small scenes into an offscreen frame and compares pixels read back from it with colours
 * worked out by hand; one test steps engine frames instead, to follow a fade. A RenderFixture
 * comes first in each scene, because it opens the display and makes the engine, render system and
 * main camera that the objects need. Objects are then added, Draw() renders them and Pixel() reads
 * the result. Within a test the scene persists between draws, so later checks change one property
 * and draw again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/blur_effect.h"
#include "engine/render/renderable.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using moonhop::testing::ColorNear;
using moonhop::testing::RenderFixture;

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};

// A 2×1 texture: left pixel red, right pixel blue, drawn blocky so halves stay sharp.
std::shared_ptr<engine::Sprite> HalfRedHalfBlue(float pixelsPerUnit) {
    // Two RGBA pixels of four bytes each, the left one first.
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    auto texture = engine::Texture::FromPixels(2, 1, px, "halves");
    texture->SetSmooth(false);
    return engine::Sprite::FromTexture(texture, pixelsPerUnit);
}

// Makes an object with a square centred on `at`, sized in world units. The renderer is returned by
// reference so a test can still change its layer, order or visibility before drawing; the fixture
// unloads the scenes when it goes, so don't keep the reference past it.
engine::ShapeRenderer& Square(const char* name, engine::Vec2 at, float size, Color color) {
    auto& o = GameObject::Create(name);
    o.transform().SetPosition({at.x, at.y, 0});
    auto& s = o.AddComponent<engine::ShapeRenderer>();
    s.SetRect({size, size}, color);
    return s;
}

// Screen centre of the reference frame is world (0, 0); 100 px per unit.
TEST(RenderDraw, KnownSceneGivesExpectedPixels) {
    RenderFixture f;
    f.camera->clearColor = Color{0.2f, 0.2f, 0.2f, 1};
    Square("red", {0, 0}, 2, RED);
    Square("green", {-3, 5}, 1, GREEN);
    f.Draw();
    // Two units are 200 px, so the red square ends 100 px from the centre: 90 px out is still red,
    // 110 px out is the clear colour.
    EXPECT_TRUE(ColorNear(f.Pixel(540, 960), RED));
    EXPECT_TRUE(ColorNear(f.Pixel(540 + 90, 960 - 90), RED));
    EXPECT_TRUE(ColorNear(f.Pixel(540 + 110, 960), Color(0.2f, 0.2f, 0.2f)));
    EXPECT_TRUE(ColorNear(f.Pixel(540 - 300, 960 - 500), GREEN));  // world y up is screen y down
    EXPECT_TRUE(ColorNear(f.Pixel(5, 5), Color(0.2f, 0.2f, 0.2f)));
}

TEST(RenderDraw, LayersThenOrdersDecideWhatIsOnTop) {
    // Square a is red and b is blue, both at the same place, so `top` names the winner by its
    // colour.
    struct Case {
        engine::SortingLayer layerA;
        int orderA;
        engine::SortingLayer layerB;
        int orderB;
        Color top;
    };
    using L = engine::SortingLayer;
    const Case cases[] = {
        {L::Default, 0, L::Default, 1, BLUE},  // same layer: higher order on top
        {L::Default, 5, L::Default, -5, RED},
        {L::Foreground, -100, L::Default, 100, RED},  // the layer wins over any order
        {L::Background, 100, L::Effect, -100, BLUE},
        {L::Default, 0, L::Default, 0, BLUE},  // a tie keeps creation order: later on top
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case: the last one's squares are unloaded with it and cannot
        // cover the new pair.
        RenderFixture f;
        // Keep a created before b, as the tie case depends on that order.
        auto& a = Square("a", {0, 0}, 2, RED);
        auto& b = Square("b", {0, 0}, 2, BLUE);
        a.sortingLayer = c.layerA;
        a.sortingOrder = c.orderA;
        b.sortingLayer = c.layerB;
        b.sortingOrder = c.orderB;
        f.Draw();
        EXPECT_TRUE(ColorNear(f.Pixel(540, 960), c.top)) << "case orders " << c.orderA << " / " << c.orderB;
    }
}

TEST(RenderDraw, HiddenDisabledAndInactiveRenderersAreSkipped) {
    RenderFixture f;
    auto& hidden = Square("hidden", {-3, 0}, 1, RED);
    hidden.visible = false;
    auto& disabled = Square("disabled", {0, 0}, 1, RED);
    disabled.SetEnabled(false);
    auto& parent = GameObject::Create("parent");
    // Only the parent is switched off. The child's own active flag is left alone, so it can be
    // skipped only because of its parent.
    parent.SetActive(false);
    auto& inactive = Square("inactive", {3, 0}, 1, RED);
    inactive.Object().SetParent(&parent);
    f.Draw();
    // The squares sit at x = -3, 0 and 3 units, which is 540 - 300, 540 and 540 + 300 px. Any one
    // drawn by mistake would show red on the black clear.
    for (int x : {240, 540, 840}) EXPECT_TRUE(ColorNear(f.Pixel(x, 960), Color::Black())) << x;
}

TEST(RenderDraw, CameraMaskLeavesOutLayers) {
    RenderFixture f;
    auto& ui = Square("ui", {0, 0}, 2, RED);
    ui.sortingLayer = engine::SortingLayer::UI;
    // Every layer bit except UI, so the square is left out by the camera although its renderer is
    // visible and enabled.
    f.camera->cullingMask = engine::ALL_LAYERS & ~engine::LayerBit(engine::SortingLayer::UI);
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(540, 960), Color::Black()));
}

TEST(RenderDraw, SpritesMirrorRotateScaleAndTint) {
    struct Case {
        bool flipX;
        float rotation;
        Color tint;
        Color left, right, above;  // at 50 px left/right of the centre, and 50 px above it
    };
    const Color bg = Color::Black();
    // Unrotated, the sprite reaches only 25 px above the centre, so the sample 50 px up sees
    // background. At 90 degrees it is 50 px wide and 200 px tall, so the side samples miss it and
    // the upper one hits. The half-alpha tint over black halves each colour.
    const Case cases[] = {
        {false, 0, Color::White(), RED, BLUE, bg},
        {true, 0, Color::White(), BLUE, RED, bg},
        {false, 180, Color::White(), BLUE, RED, bg},
        {false, 90, Color::White(), bg, bg, BLUE},  // counter-clockwise: the right half goes up
        {false, 0, Color(1, 1, 1, 0.5f), Color(0.5f, 0, 0), Color(0, 0, 0.5f), bg},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        auto& o = GameObject::Create("sprite");
        o.transform().SetRotation(c.rotation);
        o.transform().SetLocalScale({100, 50, 1});
        auto& s = o.AddComponent<engine::SpriteRenderer>();
        s.sprite = HalfRedHalfBlue(100);  // 0.02 × 0.01 units, scaled to 2 × 0.5 units = 200 × 50 px
        s.flipX = c.flipX;
        s.color = c.tint;
        f.Draw();
        EXPECT_TRUE(ColorNear(f.Pixel(540 - 50, 960), c.left)) << "flip " << c.flipX << " rot " << c.rotation;
        EXPECT_TRUE(ColorNear(f.Pixel(540 + 50, 960), c.right)) << "flip " << c.flipX << " rot " << c.rotation;
        EXPECT_TRUE(ColorNear(f.Pixel(540, 960 - 50), c.above)) << "flip " << c.flipX << " rot " << c.rotation;
    }
}

TEST(RenderDraw, GradientRunsFromTopToBottomColour) {
    RenderFixture f;
    auto& o = GameObject::Create("gradient");
    auto& g = o.AddComponent<engine::ShapeRenderer>();
    // 10.8 × 19.2 units at 100 px per unit is exactly the 1080 × 1920 frame, so the first and last
    // rows lie near the pure end colours and row 960 is an even mix.
    g.SetVerticalGradient({10.8f, 19.2f}, RED, BLUE);
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(540, 2), RED, 0.05f));
    EXPECT_TRUE(ColorNear(f.Pixel(540, 1917), BLUE, 0.05f));
    EXPECT_TRUE(ColorNear(f.Pixel(540, 960), Color(0.5f, 0, 0.5f), 0.06f));
    g.color = Color(1, 1, 1, 0);  // fully transparent tint: nothing drawn
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(540, 960), Color::Black()));
}

TEST(RenderDraw, PolygonsAreFilledInsideOnly) {
    RenderFixture f;
    auto& o = GameObject::Create("poly");
    auto& p = o.AddComponent<engine::ShapeRenderer>();
    // An L shape (concave), clockwise to show either winding works.
    ASSERT_TRUE(p.SetPolygon({{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}}, GREEN));
    // The samples are at (0.5, 2.5), (2.5, 0.5) and (2, 2) in world units. The last is inside the
    // shape's bounding box but outside its outline, so it catches a fill that ignores the concave
    // corner.
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(540 + 50, 960 - 250), GREEN));            // up the stem
    EXPECT_TRUE(ColorNear(f.Pixel(540 + 250, 960 - 50), GREEN));            // along the foot
    EXPECT_TRUE(ColorNear(f.Pixel(540 + 200, 960 - 200), Color::Black()));  // the notch
    // Two points enclose no area, so the call must report failure.
    EXPECT_FALSE(p.SetPolygon({{0, 0}, {1, 1}}, GREEN));
}

TEST(RenderDraw, ScreenPassesDrawOverCamerasInTheirOrder) {
    RenderFixture f;
    Square("world", {0, 0}, 4, RED);
    // The passes capture this list by reference, so it has to be alive at every Draw().
    std::vector<int> calls;
    // Registered as 20, 5, 10 on purpose: the expected 5, 10, 20 can then come only from sorting
    // by the order argument, not from the order of the calls.
    f.render->AddScreenPass(20, [&](engine::RenderContext& ctx) {
        calls.push_back(20);
        ctx.FillRect({500, 900, 80, 80}, BLUE);
    });
    // Keeps the returned handle, which is what RemoveScreenPass takes, rather than the order
    // number 5.
    int removed = f.render->AddScreenPass(5, [&](engine::RenderContext&) { calls.push_back(5); });
    f.render->AddScreenPass(10, [&](engine::RenderContext& ctx) {
        calls.push_back(10);
        EXPECT_EQ(ctx.CurrentCamera(), nullptr);
        ctx.FillRect({0, 0, 10, 10}, GREEN);  // screen pixels, origin top-left
    });
    f.Draw();
    EXPECT_EQ(calls, (std::vector<int>{5, 10, 20}));
    EXPECT_TRUE(ColorNear(f.Pixel(540, 940), BLUE));
    // The red square spans rows 760 to 1160 and the blue rectangle 900 to 980, so row 1100 shows
    // that the cameras' picture survives around a pass.
    EXPECT_TRUE(ColorNear(f.Pixel(540, 1100), RED));
    EXPECT_TRUE(ColorNear(f.Pixel(3, 3), GREEN));
    f.render->RemoveScreenPass(removed);
    calls.clear();
    f.Draw();
    EXPECT_EQ(calls, (std::vector<int>{10, 20}));
}

TEST(RenderDraw, BlurSoftensEdgesAndClearRestoresThem) {
    RenderFixture f;
    // Centred at -2.7 and 5.4 wide, it spans -5.4 to 0 units, which puts its right edge at pixel
    // 540. The second SetRect stretches it to the full frame height, so only that vertical edge is
    // near the sample.
    Square("left", {-2.7f, 0}, 5.4f, Color::White()).SetRect({5.4f, 19.2f}, Color::White());
    auto& blur = f.camera->Object().AddComponent<engine::BlurEffect>();
    f.Draw();
    Color sharp = f.Pixel(542, 960);  // just right of the white/black edge
    EXPECT_TRUE(ColorNear(sharp, Color::Black()));
    blur.BlurAtOnce();
    EXPECT_FALSE(blur.IsAnimating());
    f.Draw();
    Color soft = f.Pixel(542, 960);
    // Neither black nor white: the blur has to carry some white across the edge without flooding
    // the pixel.
    EXPECT_GT(soft.r, 0.15f);
    EXPECT_LT(soft.r, 0.85f);
    blur.Clear();
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(542, 960), Color::Black()));
}

TEST(RenderDraw, BlurInAndOutAnimateInRealTimeEvenWhenPaused) {
    RenderFixture f;
    auto& blur = f.camera->Object().AddComponent<engine::BlurEffect>();
    blur.fadeSeconds = 0.5f;
    // With scaled time stopped, the fade can finish only if it runs on unscaled time.
    engine::Time::SetTimeScale(0);
    blur.BlurIn();
    f.Frame();
    EXPECT_TRUE(blur.IsAnimating());
    // A frame is 1/60 s, so the 0.5 s fade takes about 30 frames; 40 leave a margin. The amount
    // must then rest at exactly 1, not run past it.
    for (int i = 0; i < 40; ++i) f.Frame();
    EXPECT_FALSE(blur.IsAnimating());
    EXPECT_FLOAT_EQ(blur.Amount(), 1);
    blur.BlurOut();
    for (int i = 0; i < 40; ++i) f.Frame();
    EXPECT_FLOAT_EQ(blur.Amount(), 0);
}

}  // namespace

namespace {

TEST(RenderDraw, CamerasDrawInDepthOrderAndAnOverlayCameraKeepsTheFrame) {
    RenderFixture f;
    Square("world", {0, 0}, 2, RED);
    auto& overlay = Square("overlay", {0, 0}, 1, BLUE);
    overlay.sortingLayer = engine::SortingLayer::UI;
    // The two masks split the layers, so each square is drawn by one camera only.
    f.camera->cullingMask = engine::ALL_LAYERS & ~engine::LayerBit(engine::SortingLayer::UI);
    auto& uiObject = GameObject::Create("UI Camera");
    auto& ui = uiObject.AddComponent<engine::Camera>();
    ui.cullingMask = engine::LayerBit(engine::SortingLayer::UI);
    // Without a clear of its own, this camera draws on top of what the main camera left in the
    // frame.
    ui.clearFlags = engine::Camera::ClearFlags::Nothing;
    ui.depth = 1;
    f.camera->depth = 0;
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(540, 960), BLUE));
    // 80 px from the centre is past the blue square but within the red one's 100 px half-width.
    EXPECT_TRUE(ColorNear(f.Pixel(540 + 80, 960), RED));
    // With the overlay camera first, the world camera's clear wipes it out.
    ui.depth = -1;
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(540, 960), RED));
}

}  // namespace

namespace {

// A steady tint is baked into a texture copy after a few draws; the picture must not change.
TEST(RenderDraw, SteadyTintLooksTheSameOnceBaked) {
    RenderFixture f;
    f.camera->clearColor = Color(0.2f, 0.4f, 0.6f, 1);
    auto& o = GameObject::Create("label");
    o.transform().SetLocalScale({100, 100, 1});
    auto& s = o.AddComponent<engine::SpriteRenderer>();
    s.sprite = HalfRedHalfBlue(100);
    s.sprite->texture->SetSmooth(false);
    s.color = Color(0.5f, 1, 0.8f, 0.6f);
    s.flipX = true;
    f.Draw();
    // Taken on the first draw, as the reference that the later draws must match.
    Color firstLeft = f.Pixel(540 - 50, 960), firstRight = f.Pixel(540 + 50, 960);
    for (int i = 0; i < 5; ++i) f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(540 - 50, 960), firstLeft, 0.01f));
    EXPECT_TRUE(ColorNear(f.Pixel(540 + 50, 960), firstRight, 0.01f));
    // Mirrored: blue on the left, tinted (0, 0, 0.8) at 60 % over the clear colour.
    EXPECT_TRUE(ColorNear(firstLeft, Color(0.08f, 0.16f, 0.72f), 0.02f));
    // A changed tint must not go on showing the copy baked for the old one. The flip stays set, so
    // the left half is still blue.
    s.color = Color::White();
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(540 - 50, 960), BLUE));
}

}  // namespace

namespace {

// The clear is left out when the first thing drawn covers the frame with opaque pixels; a
// backdrop that lets anything through still shows it.
TEST(RenderDraw, AnOpaqueBackdropOverTheWholeFrameStandsInForTheClear) {
    RenderFixture f(200, 100);
    // One unit of height over 100 px gives 100 px per unit and a view 2 units wide, exactly the
    // backdrop's size. The spot at x = 0.5 lands on pixel 150.
    f.camera->orthographicSize = 0.5f;
    f.camera->clearColor = RED;
    auto& backdrop = GameObject::Create("backdrop").AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = engine::Sprite::FromTexture(engine::Texture::Solid(4, 2, GREEN), 2);  // 2 × 1 units
    auto& spot = Square("spot", {0.5f, 0}, 0.2f, BLUE);
    spot.sortingOrder = 1;
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(10, 10), GREEN));
    EXPECT_TRUE(ColorNear(f.Pixel(150, 50), BLUE));
    // Half green over the red clear gives (0.5, 0.5, 0), so the clear has to come back as soon as
    // the backdrop's tint is see-through.
    backdrop.color = Color(1, 1, 1, 0.5f);
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(10, 10), Color(0.5f, 0.5f, 0)));
    // Now the small spot is the first thing drawn. It is opaque but does not cover the frame, so
    // the clear is needed around it.
    backdrop.visible = false;
    f.Draw();
    EXPECT_TRUE(ColorNear(f.Pixel(10, 10), RED));
    EXPECT_TRUE(ColorNear(f.Pixel(150, 50), BLUE));
}

}  // namespace
