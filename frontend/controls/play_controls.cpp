#include "frontend/controls/play_controls.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/ui_text.h"
#include "frontend/controls/keys_hint.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "game/game_manager/game_manager.h"
#include "services/comfort/play_options.h"

namespace moonhop {

namespace {
namespace kit = screen_kit;

// At the top between the corners, where no control sits (the counters are not controls):
// over the moon and the cards' titles for its few seconds, never over a button.
constexpr engine::Vec2 HINT_STRIP{700, 170};
constexpr engine::Vec2 HINT_BOX{660, 160};  // three lines at the larger text size
constexpr float HINT_TEXT_SIZE = 30;
constexpr float HINT_Y = -30;

// The pause key presses whichever of these is live: in play it pauses, paused it resumes.
constexpr const char* PAUSE_KEY_BUTTONS[] = {"PauseButton", "ResumeButton"};

/// Start on a controller (or the keyboard's Pause) does what tapping the pause control does.
class PauseKey : public engine::Component {
public:
    void OnUpdate() override {
        // With the UI input off (the first-jump tutorial holding the game) no control is pressed.
        if (!engine::Input::GetKeyDown(engine::Key::Pause) || !engine::EventSystem::Current()) return;
        for (const char* name : PAUSE_KEY_BUTTONS) {
            auto* object = engine::FindObject(name);
            auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
            if (button && button->IsActiveAndEnabled() && button->IsInteractable()) {
                button->Press();
                return;
            }
        }
    }
};

void ApplyTextSize(bool larger) { engine::UiText::SetSizeFactor(larger ? play_options::LARGER_TEXT_FACTOR : 1.0f); }

/// Keeps the interface text size in step with its option for as long as the scene lives.
class TextSizeOption : public engine::Component {
public:
    void OnCreate() override {
        ApplyTextSize(play_options::IsOn(PlayOption::LARGER_TEXT));
        subscription = play_options::Changed().Subscribe([](PlayOption option, bool on) {
            if (option == PlayOption::LARGER_TEXT) ApplyTextSize(on);
        });
    }
    void OnDestroy() override { play_options::Changed().Unsubscribe(subscription); }

private:
    engine::Signal<PlayOption, bool>::Id subscription = 0;
};

engine::GameObject& BuildHintStrip(engine::GameObject& overlay) {
    auto& strip = kit::Panel("KeysHint", &overlay, kit::colors::HUD_PILL, HINT_STRIP, {}, HINT_STRIP.y * 0.5f);
    kit::Pin(strip.Object(), {0.5f, 1}, {0, HINT_Y});
    auto& label = kit::TermLabel(&strip.Object(), "Hint_keys", HINT_TEXT_SIZE, HINT_BOX);
    kit::StopFitting(label);  // two lines at a readable size rather than one squeezed
    label.wrap = true;
    strip.SetRaycastTarget(false);  // a hint never takes a tap
    strip.Object().SetActive(false);
    return strip.Object();
}
}  // namespace

void BuildPlayControls(GameManager& gm, engine::GameObject& eventSystem, engine::GameObject& overlay) {
    auto& navigator = eventSystem.AddComponent<engine::FocusNavigator>();
    // In play the keys aim the frog; the tutorial switches the event system off by itself.
    navigator.suspended = [&gm] {
        const bool onCourse = gm._playerState == PlayerState::READY || gm._playerState == PlayerState::PLAYING;
        return onCourse && gm.IsFrogControllable();
    };
    auto& controls = engine::GameObject::Create("PlayControls");
    controls.AddComponent<PauseKey>();
    controls.AddComponent<TextSizeOption>();
    controls.AddComponent<KeysHint>().strip.Reset(&BuildHintStrip(overlay));
}

}  // namespace moonhop
