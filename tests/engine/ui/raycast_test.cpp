#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_touch_receiver.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

using engine::Color;
using engine::RaycastResult;

class UiRaycast : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Two overlapping squares at the screen centre (540, 960): back, then front.
        back = &engine::ui::CreateImage("Back", &canvas->Object(), Color(1, 0, 0), {400, 400});
        front = &engine::ui::CreateImage("Front", &canvas->Object(), Color(0, 0, 1), {200, 200}, {100, 0});
        Frames(1);
    }
    std::vector<std::string> HitNames(float x, float y) {
        engine::EventSystem::RaycastAll({x, y}, hits);
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.gameObject->Name());
        return names;
    }
    engine::Image* back = nullptr;
    engine::Image* front = nullptr;
    std::vector<RaycastResult> hits;
};

using Names = std::vector<std::string>;

TEST_F(UiRaycast, LaterSiblingsAreHitFirstWithTheirDepth) {
    EXPECT_EQ(HitNames(640, 960), (Names{"Front", "Back"}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].depth, 1);
    EXPECT_EQ(hits[1].depth, 0);
    EXPECT_EQ(HitNames(400, 960), (Names{"Back"}));  // outside the front square
    EXPECT_EQ(HitNames(10, 10), Names{});

    front->Object().SetAsFirstSibling();
    Frames(1);
    EXPECT_EQ(HitNames(640, 960), (Names{"Back", "Front"}));
}

TEST_F(UiRaycast, TargetsGroupsAndReceiversDecideWhatIsHit) {
    front->SetRaycastTarget(false);
    EXPECT_EQ(HitNames(640, 960), (Names{"Back"}));
    EXPECT_EQ(hits[0].depth, 0);
    front->SetRaycastTarget(true);

    // A group that blocks no ray-casts lets touches through its whole subtree, nested or not.
    auto& holder = engine::ui::CreateElement("Holder", &canvas->Object(), {1080, 1920});
    auto& group = holder.AddComponent<engine::CanvasGroup>();
    front->Object().SetParent(&holder, false);
    Frames(1);
    EXPECT_EQ(HitNames(640, 960), (Names{"Front", "Back"}));
    group.blocksRaycasts = false;
    Frames(1);
    EXPECT_EQ(HitNames(640, 960), (Names{"Back"}));
    front->Object().AddComponent<engine::CanvasGroup>().ignoreParentGroups = true;
    Frames(1);
    EXPECT_EQ(HitNames(640, 960), (Names{"Front", "Back"}));

    // An inactive object is never hit; a canvas without a live touch receiver neither.
    back->Object().SetActive(false);
    Frames(1);
    EXPECT_EQ(HitNames(400, 960), Names{});
    back->Object().SetActive(true);
    Frames(1);
    canvas->GetComponent<engine::CanvasTouchReceiver>()->SetEnabled(false);
    EXPECT_EQ(HitNames(640, 960), Names{});
}

TEST_F(UiRaycast, HigherSortingOrderCanvasIsHitFirst) {
    engine::Canvas& top = engine::ui::CreateCanvas("Top");
    top.sortingOrder = 5;
    engine::ui::CreateImage("Popup", &top.Object(), Color::White(), {100, 100}, {100, 0});
    Frames(1);
    EXPECT_EQ(HitNames(640, 960), (Names{"Popup", "Front", "Back"}));
    top.sortingOrder = -5;
    EXPECT_EQ(HitNames(640, 960), (Names{"Front", "Back", "Popup"}));

    // Nested in the other canvas it still stands on its own: found once, in its own order.
    top.Object().SetParent(&canvas->Object(), false);
    top.sortingOrder = 5;
    Frames(1);
    EXPECT_EQ(HitNames(640, 960), (Names{"Popup", "Front", "Back"}));
}

/// Reads the canvas's ray-cast hits in its update, as the touch handling of a frame does.
class HitsInUpdate : public engine::Component {
public:
    void OnUpdate() override { engine::EventSystem::RaycastAll({640, 960}, hits); }
    std::vector<RaycastResult> hits;
};

// A window draws (and so gathers the draw order) after the updates; a graphic destroyed at
// that frame's end must not be met by the next frame's touches.
TEST_F(UiRaycast, AGraphicDestroyedAfterTheDrawingIsNotHitNextFrame) {
    auto& probe = engine::GameObject::Create("Probe").AddComponent<HitsInUpdate>();
    bool destroyAfterDrawing = false;
    engine.AddHook(engine::Phase::Render, [&] {
        canvas->DrawOrder();
        if (destroyAfterDrawing) engine::Destroy(&front->Object());
        destroyAfterDrawing = false;
    });
    Frames(1);
    EXPECT_EQ(probe.hits.size(), 2u);
    destroyAfterDrawing = true;
    Frames(2);
    ASSERT_EQ(probe.hits.size(), 1u);
    EXPECT_EQ(probe.hits[0].gameObject->Name(), "Back");
}

}  // namespace
