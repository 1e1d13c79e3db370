// Menus by keys: the focus walks only the controls a tap could reach, in reading order by Tab
// and towards the nearest by the arrows; Enter presses it as a tap would; a popup keeps the
// focus inside itself, and the navigator waits while the UI input is off or the game says so.
#include "engine/ui/focus_navigator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/platform_events.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

using engine::Color;
using engine::Key;

class FocusNavigation : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        navigator = &eventSystem->Object().AddComponent<engine::FocusNavigator>();
        // A column of two over a row of two, in canvas units from the middle.
        Add("Top", {0, 400});
        Add("Middle", {0, 0});
        Add("Left", {-300, -400});
        Add("Right", {300, -400}).AddListener([this] { ++rightPresses; });
        Frames(1);
    }
    engine::Button& Add(const char* name, engine::Vec2 position, engine::GameObject* parent = nullptr) {
        return engine::ui::CreateButton(name, parent ? parent : &canvas->Object(), Color::White(), {200, 100},
                                        position);
    }
    void Press(Key key) {
        engine::PushKeyEvent(key, true);
        Frames(1);
        engine::PushKeyEvent(key, false);
        Frames(1);
    }
    std::string FocusedName() const {
        auto* button = navigator->Focused();
        return button ? button->Object().Name() : "";
    }
    engine::FocusNavigator* navigator = nullptr;
    int rightPresses = 0;
};

TEST_F(FocusNavigation, TabWalksInReadingOrderAndTheArrowsGoToTheNearestThatWay) {
    EXPECT_FALSE(navigator->RingShown()) << "no ring before a key";
    struct Step {
        Key key;
        const char* focused;
    };
    const Step steps[] = {
        {Key::Tab, "Top"},       {Key::Tab, "Middle"},  {Key::Tab, "Left"},    {Key::Tab, "Right"}, {Key::Tab, "Top"},
        {Key::TabBack, "Right"}, {Key::Left, "Left"},   {Key::Left, "Left"},   {Key::Up, "Middle"}, {Key::Up, "Top"},
        {Key::Down, "Middle"},   {Key::Right, "Right"}, {Key::Right, "Right"},
    };
    for (const Step& step : steps) {
        Press(step.key);
        EXPECT_EQ(FocusedName(), step.focused) << "after key " << static_cast<int>(step.key);
    }
    EXPECT_TRUE(navigator->RingShown());
}

TEST_F(FocusNavigation, EnterPressesTheFocusedControlOnlyOnceTheRingShows) {
    Press(Key::Tab);
    Press(Key::Tab);
    Press(Key::Tab);
    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "Right");
    Press(Key::Enter);
    EXPECT_EQ(rightPresses, 1);
    EXPECT_EQ(navigator->Focused()->CurrentState(), engine::Button::State::Highlighted);
    Tap(540, 200);  // a finger on empty screen: the ring goes until the next key
    EXPECT_FALSE(navigator->RingShown());
    EXPECT_EQ(navigator->Focused()->CurrentState(), engine::Button::State::Normal) << "nor any highlight";
    Press(Key::Enter);
    EXPECT_EQ(rightPresses, 1) << "the first key only shows the focus again";
    EXPECT_TRUE(navigator->RingShown());
    Press(Key::Enter);
    EXPECT_EQ(rightPresses, 2);
}

TEST_F(FocusNavigation, APopupKeepsTheFocusAndAnInteractableOffControlIsSkipped) {
    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "Top");
    // A full-screen blocker with one control of its own, over everything.
    engine::Image& blocker = engine::ui::CreateImage("Blocker", &canvas->Object(), Color{0, 0, 0, 0.5f}, {1080, 1920});
    Add("PopupClose", {0, -200}, &blocker.Object());
    Add("PopupDead", {0, 200}, &blocker.Object()).SetInteractable(false);
    Frames(2);
    EXPECT_FALSE(navigator->RingShown()) << "the focused control is covered";
    for (int i = 0; i < 3; ++i) {
        Press(Key::Tab);
        EXPECT_EQ(FocusedName(), "PopupClose");
    }
}

TEST_F(FocusNavigation, NothingMovesWhileTheGameHasTheKeysOrTheUiInputIsOff) {
    bool inPlay = true;
    navigator->suspended = [&inPlay] { return inPlay; };
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "");
    inPlay = false;
    eventSystem->SetEnabled(false);
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "");
    eventSystem->SetEnabled(true);
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "Top");
}

}  // namespace
