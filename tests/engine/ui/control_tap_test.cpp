// Scripted taps by control name: they find the live, visible control, press and release at its
// centre through the real touch path, and a name with no such control is one error line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/control_locator.h"
#include "ui_fixture.h"

namespace {

using engine::Color;

// Sets up one control for each way a name lookup can go: a plain match, an inactive button, a
// button hidden by its parent's group, and two buttons sharing a name. Click counters show which
// control a scripted tap reached.
class ControlTap : public uitest::UiFixture {
protected:
    void SetUp() override {
        // The base set-up must come first, because Add parents each button to the canvas.
        UiFixture::SetUp();
        Add("Play", {0, 300}).AddListener([this] { ++playClicks; });
        Add("Hidden", {0, 0}).Object().SetActive(false);
        engine::GameObject& faded = engine::ui::CreateElement("FadedPanel", &canvas->Object());
        // The zero alpha sits on the parent, so the lookup has to consider ancestors and not just
        // the button itself.
        faded.AddComponent<engine::CanvasGroup>().alpha = 0;
        engine::ui::CreateButton("Faded", &faded, Color::White(), {200, 100}, {0, -300});
        Add("Twin", {-300, 0});
        // Only the right twin has a listener, so a tap that lands on the left one leaves the
        // counter at 0.
        Add("Twin", {300, 0}).AddListener([this] { ++rightTwinClicks; });
        script.SetControlLocator(engine::FindControlCentre);
        Frames(1);
    }
    engine::Button& Add(const char* name, engine::Vec2 position) {
        return engine::ui::CreateButton(name, &canvas->Object(), Color::White(), {200, 100}, position);
    }
    int playClicks = 0, rightTwinClicks = 0;
};

TEST_F(ControlTap, FindsTheCentreOfOnlyLiveVisibleControls) {
    const auto play = engine::FindControlCentre("Play");
    ASSERT_TRUE(play);
    EXPECT_NEAR(play->x, 540, 0.5f);
    // Canvas y runs up and screen y runs down, hence 960 - 300 = 660.
    EXPECT_NEAR(play->y, 660, 0.5f) << "300 units above the middle of a 1920-pixel screen";
    EXPECT_FALSE(engine::FindControlCentre("Hidden")) << "inactive";
    EXPECT_FALSE(engine::FindControlCentre("Faded")) << "under a group of alpha 0";
    EXPECT_FALSE(engine::FindControlCentre("FadedPanel")) << "a panel is no control";
    const auto twin = engine::FindControlCentre("Twin");
    ASSERT_TRUE(twin);
    EXPECT_NEAR(twin->x, 840, 0.5f) << "the later sibling is drawn on top";
}

TEST_F(ControlTap, ATapClicksItsControlAndAMissingOneIsOneErrorLine) {
    std::vector<std::string> errors;
    // The sink captures a local vector by reference, so the previous sink must be put back before
    // the test returns; keep fatal assertions out of the stretch between.
    auto previous = engine::log::SetSink([&](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) errors.emplace_back(message);
    });
    // Frame numbers are taken relative to the current one because SetUp has already run a frame.
    // The failing tap is listed before Play on the same frame, and Twin follows three frames
    // later.
    const std::string at = std::to_string(Frame() + 1);
    const std::string later = std::to_string(Frame() + 4);
    Play("{\"frame\":" + at + ",\"tap\":\"Faded\"}\n{\"frame\":" + at + ",\"tap\":\"Play\"}\n{\"frame\":" + later +
         ",\"tap\":\"Twin\"}\n");
    Frames(8);
    engine::log::SetSink(previous);
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(rightTwinClicks, 1) << "the run went on after the error";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Faded\""), std::string::npos) << errors[0];
}

}  // namespace
