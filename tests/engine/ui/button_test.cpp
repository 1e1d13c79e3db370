#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::Color;

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

class UiButton : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        button = &engine::ui::CreateButton("Play", &canvas->Object(), Color::White(), {300, 120});
        engine::ColorBlock colors;
        colors.normalColor = engine::ColorBlock::Rgba8(230, 230, 230, 200);
        colors.pressedColor = engine::ColorBlock::Rgba8(200, 200, 200, 255);
        colors.disabledColor = engine::ColorBlock::Rgba8(200, 200, 200, 128);
        button->SetColors(colors);
        button->AddListener([this] { ++clicks; });
        Frames(1);
    }
    Color Tint() const { return button->TargetGraphic()->Tint(); }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UiButton, ATapClicksOnceAndShowsThePressedColourWhileHeld) {
    Play(Finger(1, "began", 540, 960) + Finger(20, "ended", 540, 960));
    Frames(12);  // held past the 0.1 s fade
    EXPECT_EQ(button->CurrentState(), Button::State::Pressed);
    ExpectColor(Tint(), button->Colors().pressedColor);
    EXPECT_EQ(clicks, 0);
    Frames(20);
    EXPECT_EQ(clicks, 1);
    ExpectColor(Tint(), button->Colors().normalColor);
}

TEST_F(UiButton, AReleaseOffTheButtonOrOnANeighbourDoesNotClick) {
    Play(Finger(1, "began", 540, 960) + Finger(3, "moved", 540, 1500) + Finger(5, "ended", 540, 1500));
    Frames(7);
    EXPECT_EQ(clicks, 0);
    Tap(540, 100);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiButton, ADisabledButtonIgnoresTapsAndShowsItsDisabledColours) {
    button->SetInteractable(false);
    Frames(10);
    EXPECT_EQ(button->CurrentState(), Button::State::Disabled);
    ExpectColor(Tint(), button->Colors().disabledColor);
    Tap(540, 960);
    button->Press();
    EXPECT_EQ(clicks, 0);

    // A group above it that is not interactable disables it the same way.
    button->SetInteractable(true);
    auto& group = canvas->Object().AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    Frames(10);
    ExpectColor(Tint(), button->Colors().disabledColor);
    Tap(540, 960);
    EXPECT_EQ(clicks, 0);
    group.interactable = true;
    Frames(10);
    ExpectColor(Tint(), button->Colors().normalColor);
    Tap(540, 960);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButton, TheColourFadesOverItsDurationOnRealTime) {
    engine::Time::SetTimeScale(0);  // the game is paused; the fade still runs
    button->SetInteractable(false);
    Frames(1);
    Frames(2);  // ~0.033 s into a 0.1 s fade
    Color mid = Tint();
    EXPECT_GT(mid.a, button->Colors().disabledColor.a + 0.01f);
    EXPECT_LT(mid.a, button->Colors().normalColor.a - 0.01f);
    Frames(6);
    ExpectColor(Tint(), button->Colors().disabledColor);
}

TEST_F(UiButton, SwitchingUiInputOffStopsEveryTap) {
    eventSystem->SetEnabled(false);
    Tap(540, 960);
    EXPECT_EQ(clicks, 0);
    eventSystem->SetEnabled(true);
    Tap(540, 960);
    EXPECT_EQ(clicks, 1);
    // A press cut by the switch never turns into a click.
    Play(Finger(1, "began", 540, 960) + Finger(4, "ended", 540, 960));
    Frames(2);
    eventSystem->Object().SetActive(false);
    Frames(1);
    eventSystem->Object().SetActive(true);
    Frames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentState(), Button::State::Normal);
}

TEST_F(UiButton, ListenersAddAndRemoveAndPressActsAsATap) {
    int other = 0;
    auto id = button->AddListener([&] { ++other; });
    button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 1);
    button->RemoveListener(id);
    button->Press();
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 2);
    button->Object().SetActive(false);
    button->Press();  // an inactive button is not pressed
    EXPECT_EQ(clicks, 2);
    button->Object().SetActive(true);
    button->RemoveAllListeners();
    button->Press();
    EXPECT_EQ(clicks, 2);
}

}  // namespace

namespace {

/// A control whose click switches UI input off, as a purchase or an ad does; it counts the
/// releases it is told of.
class SwitchesInputOff : public engine::Component,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler,
                         public engine::PointerClickHandler {
public:
    void OnPointerDown(const engine::PointerEvent&) override {}
    void OnPointerUp(const engine::PointerEvent&) override { ++ups; }
    void OnPointerClick(const engine::PointerEvent&) override {
        ++clicks;
        inputSwitch.Set(false);
    }
    engine::UiInputSwitch inputSwitch;
    int ups = 0;
    int clicks = 0;
};

}  // namespace

// Switching input off cancels every pointer, the one being released included: it is
// released once, and the release under way reads nothing the cancel has let go of.
TEST_F(UiButton, AClickThatSwitchesInputOffReleasesItsPointerOnce) {
    // Over the fixture's button, so the taps reach this control first.
    auto& control = engine::ui::CreateImage("Buy", &canvas->Object(), Color::White(), {300, 120});
    auto& handler = control.Object().AddComponent<SwitchesInputOff>();
    Frames(1);
    Tap(540, 960);
    EXPECT_EQ(handler.clicks, 1);
    EXPECT_EQ(handler.ups, 1);
    EXPECT_FALSE(eventSystem->IsPointerBusy());
    handler.inputSwitch.Set(true);
    Tap(540, 960);
    EXPECT_EQ(handler.clicks, 2) << "input comes back whole";
}
