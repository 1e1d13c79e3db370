// The options card: sound and vibration switches (each a pair of buttons, one shown per
// state), the ways to the language and credits screens, and the close control.
#include <array>
#include <functional>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/screen_builders.h"
#include "game/game_manager/game_manager.h"
#include "services/sound/sound_manager.h"
#include "vocabulary/enums.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

constexpr Vec2 CARD{880, 1040};
constexpr Vec2 TITLE_BOX{600, 120};
constexpr float TITLE_Y = 420;
constexpr Vec2 CLOSE_POSITION{CARD.x * 0.5f - 90, CARD.y * 0.5f - 90};
constexpr Vec2 ROW{780, 160};
constexpr float SOUND_Y = 220;
constexpr float VIBRATION_Y = 45;
constexpr Vec2 ROW_LABEL_BOX{420, 90};
constexpr float ROW_LABEL_X = -160;
constexpr Vec2 SWITCH{260, 124};
constexpr float SWITCH_X = 240;
constexpr Vec2 WIDE_BUTTON{660, 160};
constexpr float LANGUAGE_Y = -160;
constexpr float CREDITS_Y = -350;

// While the scene is still being built its components may not be created yet, so the
// service is found by its object rather than through its instance.
SoundManager* FindSoundManager() {
    if (auto* sound = SoundManager::Instance()) return sound;
    auto* object = engine::FindObject("SoundManager");
    return object ? object->GetComponent<SoundManager>() : nullptr;
}

using SwitchAction = std::function<void(SoundManager&, bool)>;

// One switch row: element 0 is shown while the switch is on and turns it off; element 1
// the reverse. The sound manager shows the right one from the stored setting.
void BuildSwitchRow(GameManager& gm, engine::GameObject& card, const char* name, const char* term, float y,
                    std::array<engine::Ref<engine::GameObject>, 2>& pair, const SwitchAction& toggle) {
    auto& row = kit::Panel(name, &card, colors::PANEL_INSET, ROW, {0, y});
    auto& label = kit::TermLabel(&row.Object(), term, kit::BUTTON_TEXT_SIZE, ROW_LABEL_BOX, {ROW_LABEL_X, 0});
    label.SetAlignment(engine::TextAnchor::Left);
    auto& on =
        kit::WordButton(gm, "On", &row.Object(), colors::POSITIVE, SWITCH, {SWITCH_X, 0}, "Common_on", false, [toggle] {
            if (auto* sound = SoundManager::Instance()) toggle(*sound, false);
        });
    auto& off = kit::WordButton(gm, "Off", &row.Object(), colors::NEUTRAL, SWITCH, {SWITCH_X, 0}, "Common_off", false,
                                [toggle] {
                                    if (auto* sound = SoundManager::Instance()) toggle(*sound, true);
                                });
    off.Object().SetActive(false);
    pair[0].Reset(&on.Object());
    pair[1].Reset(&off.Object());
}
}  // namespace

engine::GameObject& BuildOptionsScreen(GameManager& gm, engine::GameObject& canvas) {
    auto& root = kit::ScreenRoot("OptionUI", canvas);
    kit::Dim(root);
    auto& card = kit::Panel("Card", &root, colors::PANEL, CARD);
    kit::TermLabel(&card.Object(), "Menu_options", kit::TITLE_SIZE, TITLE_BOX, {0, TITLE_Y});
    kit::CloseButton(gm, &card.Object(), CLOSE_POSITION, [&gm] { gm.CancelUI(); });
    std::array<engine::Ref<engine::GameObject>, 2> unusedPair;  // a scene without a sound manager
    auto* sound = FindSoundManager();
    BuildSwitchRow(gm, card.Object(), "SoundRow", "Options_sound", SOUND_Y, sound ? sound->toggleSoundBtn : unusedPair,
                   [](SoundManager& s, bool on) { s.ToggleAudio(on); });
    BuildSwitchRow(gm, card.Object(), "VibrationRow", "Options_vibration", VIBRATION_Y,
                   sound ? sound->toggleHapticBtn : unusedPair,
                   [](SoundManager& s, bool on) { s.ToggleVibration(on); });
    kit::WordButton(gm, "LanguageButton", &card.Object(), colors::SECONDARY, WIDE_BUTTON, {0, LANGUAGE_Y},
                    "Options_language", false, [&gm] { gm.ShowUI(UIState::LANGUAGE); });
    kit::WordButton(gm, "CreditsButton", &card.Object(), colors::SECONDARY, WIDE_BUTTON, {0, CREDITS_Y},
                    "Options_credits", false, [&gm] { gm.ShowUI(UIState::CREDIT); });
    return root;
}

}  // namespace moonhop
