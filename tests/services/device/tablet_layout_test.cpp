// The tablet layout on the real game scene: the card titles and the shop's header the device
// glue moves for a tablet are the ones the screens built, and they land inside their cards,
// on the screen and clear of every control; a phone keeps the builders' places.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/clear_placement.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "services/device/cross_platform_manager.h"
#include "support/game_scene_fixture.h"
#include "support/rect_checks.h"
#include "vocabulary/enums.h"

namespace moonhop::testing {
namespace {

using engine::Rect;

/// Where an element draws: a label's line of text (centred in its box, which keeps room above
/// and below for any font), anything else its rectangle.
Rect Drawn(const engine::RectTransform& rect) {
    const Rect box = engine::WorldRect(rect);
    const auto* text = rect.Object().GetComponent<engine::UiText>();
    if (!text || rect.SizeDelta().x <= 0) return box;
    const float scale = box.width / rect.SizeDelta().x;
    const engine::Vec2 line = text->PreferredSize() * scale;
    const float width = std::min(line.x, box.width);
    return {box.x + (box.width - width) * 0.5f, box.y + (box.height - line.y) * 0.5f, width, line.y};
}

/// One of the six rectangles and the screen it belongs to.
struct Moved {
    const char* name;
    engine::Ref<engine::RectTransform> CrossPlatformManager::*field;
    UIState screen;
};
constexpr std::array<Moved, 6> MOVED = {{
    {"optionCategoryName", &CrossPlatformManager::optionCategoryName, UIState::OPTION},
    {"shopCategoryName", &CrossPlatformManager::shopCategoryName, UIState::SKIN},
    {"skinCategoryName", &CrossPlatformManager::skinCategoryName, UIState::SKIN},
    {"skinProgressBar", &CrossPlatformManager::skinProgressBar, UIState::SKIN},
    {"languageCategoryName", &CrossPlatformManager::languageCategoryName, UIState::LANGUAGE},
    {"creditCategoryName", &CrossPlatformManager::creditCategoryName, UIState::CREDIT},
}};

/// The real scene at one screen shape, brought up and taken down inside one test, so a phone's
/// and a tablet's places can be set side by side.
class SceneAt : public GameSceneTest {
public:
    SceneAt(engine::Vec2 pixels, float dpi) : GameSceneTest(pixels) { screenDpi = dpi; }
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    void TestBody() override {}

    /// Each rectangle's anchored position; every one must be wired and, shown on its screen,
    /// inside its card (its parent), on the screen and over no control.
    std::vector<engine::Vec2> Places(const char* shape) {
        auto& glue = *CrossPlatformManager::Instance();
        const Rect screen = engine::WorldRect(*uiCanvas->Object().GetComponent<engine::RectTransform>());
        std::vector<engine::Vec2> places;
        for (const Moved& moved : MOVED) {
            engine::RectTransform* rect = (glue.*moved.field).Get();
            if (!rect) {
                ADD_FAILURE() << shape << ": " << moved.name << " is not wired";
                places.push_back({});
                continue;
            }
            gm->ShowUI(moved.screen);
            Frames(2);
            EXPECT_TRUE(rect->Object().ActiveInHierarchy()) << shape << ": " << moved.name;
            const Rect at = Drawn(*rect);
            const auto* card = rect->Object().Parent()->GetComponent<engine::RectTransform>();
            EXPECT_TRUE(Inside(at, engine::WorldRect(*card))) << shape << ": " << moved.name << " leaves its card";
            EXPECT_TRUE(Inside(at, screen)) << shape << ": " << moved.name << " leaves the screen";
            for (const Rect& control : engine::ControlRects(Root(moved.screen), {}))
                EXPECT_FALSE(engine::Overlaps(at, control)) << shape << ": " << moved.name << " covers a control";
            places.push_back(rect->AnchoredPosition());
        }
        gm->ShowUI(UIState::MAINMENU);
        Frames(2);
        return places;
    }
};

std::vector<engine::Vec2> PlacesAt(engine::Vec2 pixels, float dpi, DeviceType expected, const char* shape) {
    auto scene = std::make_unique<SceneAt>(pixels, dpi);
    scene->Start();
    std::vector<engine::Vec2> places;
    if (!::testing::Test::HasFatalFailure()) {
        EXPECT_EQ(CrossPlatformManager::Instance()->GetDeviceType(), expected) << shape;
        places = scene->Places(shape);
    }
    scene->Stop();
    return places;
}

TEST(TabletLayout, ATabletMovesEveryTitleAndTheShopBarWithinItsCardAndAPhoneKeepsThem) {
    const std::vector<engine::Vec2> phone = PlacesAt({1080, 1920}, 420, DeviceType::PHONE, "phone");
    const std::vector<engine::Vec2> tablet = PlacesAt({1536, 2048}, 264, DeviceType::TABLET, "tablet");
    ASSERT_EQ(phone.size(), MOVED.size());
    ASSERT_EQ(tablet.size(), MOVED.size());
    // Where the builders put them is the phone's place; the tablet's is another.
    for (size_t i = 0; i < MOVED.size(); ++i) {
        EXPECT_TRUE(phone[i].x != tablet[i].x || phone[i].y != tablet[i].y)
            << MOVED[i].name << " stays at (" << phone[i].x << ", " << phone[i].y << ") on a tablet";
    }
}

}  // namespace
}  // namespace moonhop::testing
