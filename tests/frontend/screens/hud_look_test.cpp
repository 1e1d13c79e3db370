// How the heads-up display looks over the play field, read from the pixels of the real game
// scene drawn headless: its pills are solid and no shape shows a seam where its triangles meet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/screens/screen_builders.h"
#include "playfield/moon/moon.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

class HudLook : public GameSceneTest {
protected:
    /// The screen rectangle of a control: left, top, right, bottom in pixels.
    struct Box {
        float left, top, right, bottom;
        float CentreX() const { return (left + right) * 0.5f; }
        float CentreY() const { return (top + bottom) * 0.5f; }
    };
    Box ScreenBox(engine::GameObject& control) {
        Vec2 corners[4];
        control.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        Vec2 a = uiCanvas->WorldToScreen(corners[0]), b = uiCanvas->WorldToScreen(corners[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    /// The first row of column `x` from `top` to `bottom` whose colour differs from the top
    /// row's, or an empty string when the whole run is one colour.
    std::string FirstChange(int x, int top, int bottom) const {
        const engine::Color first = display.PixelAt(x, top);
        for (int y = top + 1; y <= bottom; ++y) {
            const engine::Color c = display.PixelAt(x, y);
            if (std::abs(c.r - first.r) + std::abs(c.g - first.g) + std::abs(c.b - first.b) > 2.5f / 255) {
                return "row " + std::to_string(y) + " of " + std::to_string(top) + ".." + std::to_string(bottom);
            }
        }
        return {};
    }
    /// Draws the frame and checks a column `dx` right of the box's centre, `inset` rows in.
    void ExpectSolidColumn(engine::GameObject& control, float dx, float inset) {
        render->DrawFrame();
        Box box = ScreenBox(control);
        EXPECT_EQ(FirstChange(static_cast<int>(box.CentreX() + dx), static_cast<int>(box.top + inset),
                              static_cast<int>(box.bottom - inset)),
                  "")
            << control.Name();
    }
};

TEST_F(HudLook, TheStagePillAndThePauseCircleAreSolidOverTheMoon) {
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    Frames(30);
    engine::GameObject& pill = Control(UIState::INGAME, "StagePill");
    // Between the label and the round end, where only the pill is drawn, over the moon's face.
    ExpectSolidColumn(pill, ScreenBox(pill).right - ScreenBox(pill).CentreX() - 60, 6);
    // Beside the two bars.
    ExpectSolidColumn(Control(UIState::INGAME, "PauseButton"), 42, 30);
}

TEST_F(HudLook, TheStageTitleAtAStageStartStandsOnASolidPlate) {
    gm->Progress().SetCurrStage(2);
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    Frames(30);
    dynamic_cast<Moon*>(gm->moon)->ShowStartingUI();
    Frames(2);
    engine::GameObject& title = Control(UIState::INGAME, STAGE_BANNER);
    ASSERT_TRUE(title.ActiveInHierarchy());
    // Left and right of the words, where the course's coins would otherwise show through.
    const float half = (ScreenBox(title).right - ScreenBox(title).left) * 0.5f;
    for (float dx : {-(half - 100), half - 100}) ExpectSolidColumn(title, dx, 8);
}

TEST_F(HudLook, ATranslucentPillShowsNoSeamAcrossItsMiddle) {
    gm->ShowUI(UIState::INGAME);
    screens->stageText->SetText("");  // over the solid stage pill alone
    auto& pill = engine::ui::CreateElement("SeeThrough", &Control(UIState::INGAME, "StagePill"), {300, 90});
    auto& shape = pill.AddComponent<RoundedRect>();
    shape.SetColor(engine::Color{1, 1, 1, 0.5f});
    shape.radius = 45;
    Frames(2);
    for (float dx : {-100.0f, 0.0f, 90.0f}) ExpectSolidColumn(pill, dx, 4);
}

}  // namespace
}  // namespace moonhop::testing
