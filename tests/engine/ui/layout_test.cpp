#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "ui_fixture.h"

namespace {

using engine::Vec2;

struct LayoutCase {
    const char* name;
    Vec2 screen;
    engine::CanvasScaleMode mode;
    float match;
    float scale;      // expected pixels per unit
    Vec2 canvasSize;  // expected canvas units
};

class UiLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override {
        engine::ScreenMetrics m;
        m.pixels = GetParam().screen;
        m.safeArea = {0, 88, 0, 66};
        engine::DeviceScreen::Set(m);
    }
    void TearDown() override { engine::DeviceScreen::Reset(); }
    engine::Engine engine;
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.05f);
    EXPECT_NEAR(a.y, b.y, 0.05f);
}

// A top-right badge, a bottom bar stretched across the width and a rotated, scaled dial:
// each must land on the same screen fraction or edge on every shape.
TEST_P(UiLayout, ElementsKeepTheirAnchorsOnEveryScreenShape) {
    const LayoutCase& c = GetParam();
    auto& canvas = engine::ui::CreateCanvas("Canvas");
    canvas.scaleMode = c.mode;
    canvas.matchWidthOrHeight = c.match;
    canvas.UpdateLayout();
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-3f);
    ExpectNear(canvas.Size(), c.canvasSize);
    // The reference rectangle always fits inside the canvas in expand mode: nothing clipped.
    if (c.mode == engine::CanvasScaleMode::Expand) {
        EXPECT_GE(canvas.Size().x + 0.01f, 1080.0f);
        EXPECT_GE(canvas.Size().y + 0.01f, 1920.0f);
    }
    EXPECT_NEAR(canvas.SafeAreaInUnits().bottom, 66 / c.scale, 1e-2f);

    auto& badge = engine::ui::CreateElement("Badge", &canvas.Object(), {200, 100});
    auto& badgeRect = *badge.GetComponent<engine::RectTransform>();
    badgeRect.SetAnchor({1, 1});
    badgeRect.SetPivot({1, 1});
    badgeRect.SetAnchoredPosition({-20, -20});

    auto& bar = engine::ui::CreateElement("Bar", &canvas.Object());
    auto& barRect = *bar.GetComponent<engine::RectTransform>();
    barRect.SetAnchors({0, 0}, {1, 0});
    barRect.SetPivot({0.5f, 0});
    barRect.SetSizeDelta({-40, 150});
    barRect.SetAnchoredPosition({0, canvas.SafeAreaInUnits().bottom});

    auto& dial = engine::ui::CreateElement("Dial", &canvas.Object(), {100, 50});
    dial.transform().SetLocalRotation(90);
    dial.transform().SetLocalScale({2, 2, 1});
    canvas.UpdateLayout();

    float s = c.scale;
    Vec2 screen = c.screen;
    Vec2 corners[4];
    badgeRect.GetWorldCorners(corners);  // overlay world: screen pixels, y up
    ExpectNear(corners[2], {screen.x - 20 * s, screen.y - 20 * s});
    ExpectNear(corners[0], {screen.x - 220 * s, screen.y - 120 * s});

    barRect.GetWorldCorners(corners);
    ExpectNear(corners[0], {20 * s, 66});
    ExpectNear(corners[2], {screen.x - 20 * s, 66 + 150 * s});
    EXPECT_NEAR(barRect.Size().x, c.canvasSize.x - 40, 0.05f);

    // Rotated a quarter turn and doubled: 100 wide becomes 200 tall on screen.
    dial.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    ExpectNear(corners[0], {screen.x / 2 + 50 * s, screen.y / 2 - 100 * s});
    ExpectNear(corners[2], {screen.x / 2 - 50 * s, screen.y / 2 + 100 * s});
    ExpectNear(canvas.WorldToScreen(corners[2]), {screen.x / 2 - 50 * s, screen.y / 2 - 100 * s});
}

// Half way between fitting the width and the height: the geometric mean of the two scales.
const float HALFWAY = std::sqrt(1536.0f / 1080.0f * (2048.0f / 1920.0f));

INSTANTIATE_TEST_SUITE_P(
    Shapes, UiLayout,
    ::testing::Values(LayoutCase{"Reference", {1080, 1920}, engine::CanvasScaleMode::Expand, 0, 1, {1080, 1920}},
                      LayoutCase{
                          "Tablet", {1536, 2048}, engine::CanvasScaleMode::Expand, 0, 2048.0f / 1920.0f, {1440, 1920}},
                      LayoutCase{"TallPhone", {1080, 2340}, engine::CanvasScaleMode::Expand, 0, 1, {1080, 2340}},
                      LayoutCase{"TabletMatchWidth",
                                 {1536, 2048},
                                 engine::CanvasScaleMode::MatchWidthOrHeight,
                                 0,
                                 1536.0f / 1080.0f,
                                 {1080, 1440}},
                      LayoutCase{"TabletHalfway",
                                 {1536, 2048},
                                 engine::CanvasScaleMode::MatchWidthOrHeight,
                                 0.5f,
                                 HALFWAY,
                                 {1536 / HALFWAY, 2048 / HALFWAY}}),
    [](const ::testing::TestParamInfo<LayoutCase>& shape) { return std::string(shape.param.name); });

// The canvas places its tree again only when a rectangle, the hierarchy or the screen changed,
// and then everything that depends on the change follows.
TEST(UiLayoutChanges, ATreeIsPlacedAgainOnlyWhenSomethingChanged) {
    engine::ScreenMetrics m;
    m.pixels = {1080, 1920};
    engine::DeviceScreen::Set(m);
    engine::Engine engine;
    auto& canvas = engine::ui::CreateCanvas("Canvas");
    auto& panel = engine::ui::CreateElement("Panel", &canvas.Object());
    auto& panelRect = *panel.GetComponent<engine::RectTransform>();
    panelRect.SetAnchor({0.5f, 0.5f});
    panelRect.SetSizeDelta({400, 400});
    auto& badge = engine::ui::CreateElement("Badge", &panel, {100, 100});
    auto& badgeRect = *badge.GetComponent<engine::RectTransform>();
    badgeRect.SetAnchor({1, 1});
    badgeRect.SetPivot({1, 1});
    canvas.UpdateLayout();
    EXPECT_EQ(badge.transform().LocalPosition().XY(), (Vec2{200, 200}));

    uint64_t changedAt = badge.transform().ChangedAt();
    canvas.UpdateLayout();
    EXPECT_EQ(badge.transform().ChangedAt(), changedAt) << "nothing changed, nothing written";
    uint64_t rectChanges = canvas.RectChanges();
    badgeRect.SetAnchoredPosition(badgeRect.AnchoredPosition());  // as a per-frame follower does
    canvas.UpdateLayout();
    EXPECT_EQ(canvas.RectChanges(), rectChanges) << "a value set to itself is no change";
    panelRect.SetAnchoredPosition({30, -20});  // a tweened panel: placed at once, its tree untouched
    EXPECT_EQ(canvas.RectChanges(), rectChanges) << "a move alone asks no tree for a layout";
    EXPECT_EQ(panel.transform().LocalPosition().XY(), (Vec2{30, -20}));
    EXPECT_EQ(badge.transform().LocalPosition().XY(), (Vec2{200, 200}))
        << "the badge rides along in its parent's space";
    panelRect.SetAnchoredPosition({});

    panelRect.SetSizeDelta({600, 400});  // the badge's corner moves with its parent's
    canvas.UpdateLayout();
    EXPECT_EQ(badge.transform().LocalPosition().XY(), (Vec2{300, 200}));

    badge.SetParent(&canvas.Object(), false);
    canvas.UpdateLayout();
    EXPECT_EQ(badge.transform().LocalPosition().XY(), (Vec2{540, 960})) << "placed in its new parent";

    m.pixels = {1080, 2340};
    engine::DeviceScreen::Set(m);
    canvas.UpdateLayout();
    EXPECT_EQ(badge.transform().LocalPosition().XY(), (Vec2{540, 1170})) << "a taller screen";
    engine::DeviceScreen::Reset();
}

// A panel with a badge held in its top-right corner: the badge follows a resize of the panel
// only when the canvas lays its tree out again.
struct CornerPanel {
    engine::RectTransform* panel;
    engine::GameObject* badge;
    explicit CornerPanel(engine::GameObject& parent) {
        auto& object = engine::ui::CreateElement("Panel", &parent, {400, 400});
        panel = object.GetComponent<engine::RectTransform>();
        badge = &engine::ui::CreateElement("Badge", &object, {100, 100});
        auto* badgeRect = badge->GetComponent<engine::RectTransform>();
        badgeRect->SetAnchor({1, 1});
        badgeRect->SetPivot({1, 1});
    }
    Vec2 Corner() const { return badge->transform().LocalPosition().XY(); }
};

// A changed rectangle marks only the canvases whose trees hold it, wherever it has moved and
// whether or not they were drawing at the time; every other canvas keeps its last layout.
TEST(UiLayoutChanges, AChangeLaysOutOnlyTheCanvasesThatHoldIt) {
    engine::Engine engine;
    auto& first = engine::ui::CreateCanvas("First");
    auto& second = engine::ui::CreateCanvas("Second");
    CornerPanel a(first.Object());
    CornerPanel b(second.Object());
    auto& frame = engine::ui::CreateElement("Frame", &first.Object(), {800, 800});
    auto& inner = frame.AddComponent<engine::Canvas>();
    CornerPanel nested(engine::ui::CreateElement("Holder", &inner.Object(), {600, 600}));
    engine.Frame(1.0 / 60);
    ASSERT_EQ(a.Corner(), (Vec2{200, 200}));

    const uint64_t secondAt = second.RectChanges();
    a.panel->SetSizeDelta({600, 400});
    EXPECT_EQ(second.RectChanges(), secondAt) << "nothing in the second canvas changed";
    engine.Frame(1.0 / 60);
    EXPECT_EQ(a.Corner(), (Vec2{300, 200}));

    const uint64_t firstAt = first.RectChanges(), innerAt = inner.RectChanges();
    nested.panel->SetSizeDelta({200, 600});
    EXPECT_GT(inner.RectChanges(), innerAt) << "the nested canvas holds it";
    EXPECT_GT(first.RectChanges(), firstAt) << "and the canvas around it walks through it";
    engine.Frame(1.0 / 60);
    EXPECT_EQ(nested.Corner(), (Vec2{100, 300}));

    b.panel->Object().SetParent(&first.Object(), false);  // from the second canvas to the first
    engine.Frame(1.0 / 60);
    const uint64_t secondBefore = second.RectChanges();
    b.panel->SetSizeDelta({400, 800});
    EXPECT_EQ(second.RectChanges(), secondBefore) << "no longer the second canvas's";
    engine.Frame(1.0 / 60);
    EXPECT_EQ(b.Corner(), (Vec2{200, 400})) << "laid out by the canvas it moved to";

    CornerPanel hidden(second.Object());
    engine.Frame(1.0 / 60);
    second.SetEnabled(false);
    hidden.panel->SetSizeDelta({100, 300});
    engine.Frame(1.0 / 60);
    second.SetEnabled(true);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(hidden.Corner(), (Vec2{50, 150})) << "a change made while it was off is laid out once it is on";
}

// Filled images: the drawn area is the fill's share of the rectangle, bars and dials alike.
TEST(UiImageFill, DrawnAreaFollowsTheFillAmount) {
    engine::Engine engine;
    auto& canvas = engine::ui::CreateCanvas("Canvas");
    auto& image = engine::ui::CreateImage("Fill", &canvas.Object(), engine::Color::White(), {400, 200});
    image.type = engine::ImageType::Filled;
    auto area = [&] {
        canvas.UpdateLayout();
        engine::UiDrawList list;
        canvas.Draw(list);
        const auto& v = list.Vertices();
        const auto& idx = list.Indices();
        double sum = 0;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vec2 a = v[static_cast<size_t>(idx[i])].position, b = v[static_cast<size_t>(idx[i + 1])].position,
                 d = v[static_cast<size_t>(idx[i + 2])].position;
            sum += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        }
        return sum / (400.0 * 200.0);
    };
    for (auto method : {engine::FillMethod::Horizontal, engine::FillMethod::Vertical, engine::FillMethod::Radial360}) {
        image.fillMethod = method;
        // Radial fills sweep an angle: at every eighth (a corner or an edge's middle) the
        // swept share of the rectangle equals the fill; in between it only grows.
        double last = -1;
        for (float f : {0.0f, 0.1f, 0.125f, 0.2f, 0.25f, 0.3f, 0.5f, 0.625f, 0.875f, 0.9f, 1.0f}) {
            image.SetFillAmount(f);
            double a = area();
            bool octant = std::fmod(f * 8, 1.0f) == 0;
            if (method != engine::FillMethod::Radial360 || octant) {
                EXPECT_NEAR(a, f, 1e-4) << static_cast<int>(method) << " " << f;
            }
            EXPECT_GT(a, last) << static_cast<int>(method) << " " << f;
            last = a;
        }
    }
    image.SetFillAmount(0.3f);
    image.fillMethod = engine::FillMethod::Horizontal;
    image.type = engine::ImageType::Simple;  // a simple image ignores the fill
    EXPECT_NEAR(area(), 1.0, 1e-4);
}

}  // namespace

namespace {

// A camera canvas fills its camera's view: its elements have world positions there, and
// touches find them through that camera.
TEST(UiCameraCanvas, ElementsLiveInTheCameraWorld) {
    engine::Engine engine;
    engine::ScreenMetrics m;
    m.pixels = {1080, 1920};
    engine::DeviceScreen::Set(m);
    auto& cameraObject = engine::GameObject::Create("UICamera");
    cameraObject.transform().SetPosition({3, 4, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 9.6f;  // 100 pixels a world unit
    camera.SetScreenOverride({1080, 1920});
    auto& canvas = engine::ui::CreateCanvas("Counters");
    canvas.SetWorldCamera(&camera);
    auto& marker = engine::ui::CreateElement("UI_COIN_POS", &canvas.Object(), {100, 100});
    auto& rect = *marker.GetComponent<engine::RectTransform>();
    rect.SetAnchor({0, 1});
    rect.SetAnchoredPosition({140, -140});
    marker.AddComponent<engine::Image>();
    canvas.UpdateLayout();

    // 140 units from the top-left corner is 1.4 world units in, on a canvas of 1080x1920.
    Vec2 world = marker.transform().Position().XY();
    EXPECT_NEAR(world.x, 3 - 5.4f + 1.4f, 1e-3f);
    EXPECT_NEAR(world.y, 4 + 9.6f - 1.4f, 1e-3f);
    engine::Vec3 screen = camera.WorldToScreenPoint({world, 0});
    ExpectNear(canvas.WorldToScreen(world), {screen.x, screen.y});
    ExpectNear({screen.x, screen.y}, {140, 140});
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAll({150, 130}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, &marker);
    engine::DeviceScreen::Reset();
}

}  // namespace

namespace {

// A sprite image takes its picture's own size, and draws the sprite's region of its texture.
TEST(UiImageSprite, NativeSizeAndRegion) {
    engine::Engine engine;
    auto& canvas = engine::ui::CreateCanvas("Canvas");
    auto texture = engine::Texture::Solid(256, 128, engine::Color::White(), "atlas");
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->region = {64, 32, 96, 48};
    auto& image = engine::ui::CreateImage("Icon", &canvas.Object(), engine::Color::White(), {10, 10});
    image.SetSprite(sprite);
    image.SetNativeSize();
    EXPECT_EQ(image.Rect().Size(), (Vec2{96, 48}));

    canvas.UpdateLayout();
    engine::UiDrawList list;
    canvas.Draw(list);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].texture, texture.get());
    EXPECT_TRUE(list.Commands()[0].quadsOnly);
    const auto& v = list.Vertices();
    // Bottom-left corner samples the region's lower-left texel corner, top-right its upper-right.
    ExpectNear(v[0].uv, {64.0f / 256, 80.0f / 128});
    ExpectNear(v[2].uv, {160.0f / 256, 32.0f / 128});
    ExpectNear(v[2].position - v[0].position, {96, -48});  // screen y runs down
}

}  // namespace
