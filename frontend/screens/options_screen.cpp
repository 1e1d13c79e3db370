// The options card: sound and vibration switches and the ways-to-play and comfort switches
// (each a pair of buttons, one shown per state), the ways to the language and credits
// screens, and the close control.
#include <array>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/screen_builders.h"
#include "game/game_manager/game_manager.h"
#include "services/comfort/play_options.h"
#include "services/sound/sound_manager.h"
#include "vocabulary/enums.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

constexpr Vec2 CARD{880, 1560};
constexpr Vec2 TITLE_BOX{600, 120};
constexpr float TITLE_Y = 690;
constexpr Vec2 CLOSE_POSITION{CARD.x * 0.5f - 90, CARD.y * 0.5f - 90};
constexpr Vec2 ROW{780, 136};
constexpr float SOUND_Y = 530;
constexpr float VIBRATION_Y = 385;
// The play options follow, a row apart.
constexpr float FIRST_PLAY_OPTION_Y = 240;
constexpr float ROW_STEP = 145;
constexpr Vec2 ROW_LABEL_BOX{420, 90};
constexpr float ROW_LABEL_X = -160;
constexpr Vec2 SWITCH{300, 124};  // wide enough for the longest "Off"
constexpr float SWITCH_X = 230;
constexpr Vec2 WIDE_BUTTON{660, 160};
constexpr float LANGUAGE_Y = -440;
constexpr float CREDITS_Y = -620;

// While the scene is still being built its components may not be created yet, so the
// service is found by its object rather than through its instance.
SoundManager* FindSoundManager() {
    if (auto* sound = SoundManager::Instance()) return sound;
    auto* object = engine::FindObject("SoundManager");
    return object ? object->GetComponent<SoundManager>() : nullptr;
}

using SwitchAction = std::function<void(SoundManager&, bool)>;

// A row's label and its two buttons: "On" (shown while on, switches off) and "Off".
struct SwitchButtons {
    engine::Button& on;
    engine::Button& off;
};
SwitchButtons BuildSwitchButtons(GameManager& gm, engine::GameObject& card, const char* name, const char* term, float y,
                                 const std::function<void(bool)>& toggle) {
    auto& row = kit::Panel(name, &card, colors::PANEL_INSET, ROW, {0, y});
    auto& label = kit::TermLabel(&row.Object(), term, kit::BUTTON_TEXT_SIZE, ROW_LABEL_BOX, {ROW_LABEL_X, 0});
    label.SetAlignment(engine::TextAnchor::Left);
    auto& on = kit::WordButton(gm, "On", &row.Object(), colors::POSITIVE, SWITCH, {SWITCH_X, 0}, "Common_on", false,
                               [toggle] { toggle(false); });
    auto& off = kit::WordButton(gm, "Off", &row.Object(), colors::NEUTRAL, SWITCH, {SWITCH_X, 0}, "Common_off", false,
                                [toggle] { toggle(true); });
    kit::FollowReading({&label.Object(), &on.Object(), &off.Object()});
    return {on, off};
}

// One switch row: element 0 is shown while the switch is on and turns it off; element 1
// the reverse. The sound manager shows the right one from the stored setting.
void BuildSwitchRow(GameManager& gm, engine::GameObject& card, const char* name, const char* term, float y,
                    std::array<engine::Ref<engine::GameObject>, 2>& pair, const SwitchAction& toggle) {
    SwitchButtons buttons = BuildSwitchButtons(gm, card, name, term, y, [toggle](bool on) {
        if (auto* sound = SoundManager::Instance()) toggle(*sound, on);
    });
    buttons.off.Object().SetActive(false);
    pair[0].Reset(&buttons.on.Object());
    pair[1].Reset(&buttons.off.Object());
}

struct PlayOptionRow {
    PlayOption option;
    const char* name;
    const char* term;
};
constexpr PlayOptionRow PLAY_OPTION_ROWS[] = {
    {PlayOption::ONE_SWITCH, "OneSwitchRow", "Options_oneSwitch"},
    {PlayOption::REDUCED_MOTION, "ReducedMotionRow", "Options_reducedMotion"},
    {PlayOption::LARGER_TEXT, "LargerTextRow", "Options_largerText"},
    {PlayOption::COLOUR_CUES, "ColourCuesRow", "Options_colourCues"},
};

// A play option's row shows its stored state and swaps its buttons when pressed.
void BuildPlayOptionRow(GameManager& gm, engine::GameObject& card, const PlayOptionRow& row, float y) {
    auto shown = std::make_shared<std::array<engine::Ref<engine::GameObject>, 2>>();
    SwitchButtons buttons = BuildSwitchButtons(gm, card, row.name, row.term, y, [shown, option = row.option](bool on) {
        play_options::Set(option, on);
        if (auto* o = (*shown)[0].Get()) o->SetActive(on);
        if (auto* o = (*shown)[1].Get()) o->SetActive(!on);
    });
    (*shown)[0].Reset(&buttons.on.Object());
    (*shown)[1].Reset(&buttons.off.Object());
    const bool on = play_options::IsOn(row.option);
    buttons.on.Object().SetActive(on);
    buttons.off.Object().SetActive(!on);
}
}  // namespace

CardScreen BuildOptionsScreen(GameManager& gm, engine::GameObject& canvas) {
    auto& root = kit::ScreenRoot("OptionUI", canvas);
    kit::Dim(root);
    auto& card = kit::Panel("Card", &root, colors::PANEL, CARD);
    auto& title = kit::TermLabel(&card.Object(), "Menu_options", kit::TITLE_SIZE, TITLE_BOX, {0, TITLE_Y});
    auto& close = kit::CloseButton(gm, &card.Object(), CLOSE_POSITION, [&gm] { gm.CancelUI(); });
    std::array<engine::Ref<engine::GameObject>, 2> unusedPair;  // a scene without a sound manager
    auto* sound = FindSoundManager();
    BuildSwitchRow(gm, card.Object(), "SoundRow", "Options_sound", SOUND_Y, sound ? sound->toggleSoundBtn : unusedPair,
                   [](SoundManager& s, bool on) { s.ToggleAudio(on); });
    BuildSwitchRow(gm, card.Object(), "VibrationRow", "Options_vibration", VIBRATION_Y,
                   sound ? sound->toggleHapticBtn : unusedPair,
                   [](SoundManager& s, bool on) { s.ToggleVibration(on); });
    float y = FIRST_PLAY_OPTION_Y;
    for (const PlayOptionRow& row : PLAY_OPTION_ROWS) {
        BuildPlayOptionRow(gm, card.Object(), row, y);
        y -= ROW_STEP;
    }
    kit::WordButton(gm, "LanguageButton", &card.Object(), colors::SECONDARY, WIDE_BUTTON, {0, LANGUAGE_Y},
                    "Options_language", false, [&gm] { gm.ShowUI(UIState::LANGUAGE); });
    kit::WordButton(gm, "CreditsButton", &card.Object(), colors::SECONDARY, WIDE_BUTTON, {0, CREDITS_Y},
                    "Options_credits", false, [&gm] { gm.ShowUI(UIState::CREDIT); });
    return {&root, &kit::RectOf(title.Object()), &close};
}

}  // namespace moonhop
