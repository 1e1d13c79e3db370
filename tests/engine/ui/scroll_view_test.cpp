#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "ui_fixture.h"

namespace {

using engine::Color;

// A full-width view with a long horizontal strip of slots, as a carousel has.
class UiScroll : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Image& view = engine::ui::CreateImage("View", &canvas->Object(), Color(0, 0, 0, 0.2f), {1080, 600});
        scroll = &view.Object().AddComponent<engine::ScrollView>();
        scroll->movementType = engine::ScrollView::MovementType::Unrestricted;
        engine::GameObject& strip = engine::ui::CreateElement("Strip", &view.Object(), {4000, 600});
        content = strip.GetComponent<engine::RectTransform>();
        scroll->SetContent(content);
        slot = &engine::ui::CreateButton("Slot", &strip, Color::White(), {300, 300});
        slot->AddListener([this] { ++clicks; });
        Frames(1);
    }
    // A finger drawn from x0 to x1 at the view's height over `steps` frames, then lifted.
    void Drag(float x0, float x1, int steps) {
        std::string lines = Finger(1, "began", x0, 960);
        for (int i = 1; i <= steps; ++i)
            lines += Finger(1 + i, "moved", x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(steps), 960);
        lines += Finger(2 + steps, "ended", x1, 960);
        Play(lines);
        Frames(2 + steps);
    }
    engine::ScrollView* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Button* slot = nullptr;
    int clicks = 0;
};

TEST_F(UiScroll, ADragMovesTheStripAndLeavesADecayingVelocity) {
    Drag(800, 300, 10);  // 50 px a frame: 3000 px/s to the left
    float afterDrag = content->AnchoredPosition().x;
    EXPECT_LT(afterDrag, -400);  // the strip followed the finger (less the drag threshold)
    EXPECT_GT(afterDrag, -510);
    EXPECT_EQ(content->AnchoredPosition().y, 0);  // a horizontal view only
    float v0 = scroll->Velocity().x;
    EXPECT_LT(v0, -1000);
    EXPECT_EQ(scroll->Velocity().y, 0);
    EXPECT_EQ(clicks, 0);  // the drag started on a slot button, yet it never clicked

    Frames(1);
    float released = content->AnchoredPosition().x;
    EXPECT_LT(released, afterDrag);  // coasting on
    Frames(59);
    float v1 = scroll->Velocity().x;
    // One second of coasting keeps the deceleration rate's fraction of the velocity.
    EXPECT_NEAR(v1 / v0, scroll->decelerationRate, 0.03);
    EXPECT_LT(content->AnchoredPosition().x, released - 300);
    Frames(300);
    EXPECT_EQ(scroll->Velocity().x, 0);
}

TEST_F(UiScroll, TheVelocityCanBeSetAndADisabledViewIgnoresDrags) {
    scroll->SetVelocity({600, 0});
    Frames(30);
    EXPECT_GT(content->AnchoredPosition().x, 150);
    float x = content->AnchoredPosition().x;

    scroll->SetEnabled(false);
    EXPECT_EQ(scroll->Velocity().x, 0);
    Drag(800, 300, 10);
    EXPECT_EQ(content->AnchoredPosition().x, x);
    scroll->SetEnabled(true);
    Drag(300, 800, 10);
    EXPECT_GT(content->AnchoredPosition().x, x + 400);
}

TEST_F(UiScroll, SwitchingUiInputOffEndsADragUnderWay) {
    Play(Finger(1, "began", 800, 960) + Finger(3, "moved", 700, 960) + Finger(5, "moved", 600, 960) +
         Finger(9, "moved", 400, 960) + Finger(11, "ended", 400, 960));
    Frames(6);
    ASSERT_TRUE(scroll->IsDragging());
    float x = content->AnchoredPosition().x;
    eventSystem->SetEnabled(false);
    EXPECT_FALSE(scroll->IsDragging());
    Frames(6);
    // The finger goes on moving, but the strip only coasts on what it had.
    EXPECT_GT(content->AnchoredPosition().x, x - 150);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiScroll, AClampedStripStaysInsideTheView) {
    scroll->movementType = engine::ScrollView::MovementType::Clamped;
    Drag(300, 1000, 7);  // far past the left edge of the strip
    Frames(120);
    // A 4000-wide strip centred in a 1080 view may move at most (4000 - 1080) / 2 either way.
    EXPECT_NEAR(content->AnchoredPosition().x, 1460, 0.5f);
    scroll->SetVelocity({-100000, 0});
    Frames(120);
    EXPECT_NEAR(content->AnchoredPosition().x, -1460, 0.5f);
}

TEST_F(UiScroll, AnElasticStripSpringsBackAfterOvershooting) {
    scroll->movementType = engine::ScrollView::MovementType::Elastic;
    content->SetAnchoredPosition({1460, 0});
    Drag(300, 900, 6);
    EXPECT_GT(content->AnchoredPosition().x, 1460);
    EXPECT_LT(content->AnchoredPosition().x, 1460 + 600);  // pulled less than the finger went
    Frames(120);
    EXPECT_NEAR(content->AnchoredPosition().x, 1460, 1);
}

}  // namespace
