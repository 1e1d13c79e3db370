// The language screen: fourteen buttons, each naming its language in that language, in
// the order of the language values. The current language's button is the one that cannot
// be pressed; it is drawn in the accent colour so it reads as "chosen", not as broken.
#include <string>

#include "engine/core/object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/screen_builders.h"
#include "game/game_manager/game_manager.h"
#include "vocabulary/enum_names.h"
#include "vocabulary/enums.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

constexpr Vec2 CARD{980, 1480};
constexpr Vec2 TITLE_BOX{640, 120};
constexpr float TITLE_Y = 630;
// 90 in from the card's right and top edges: (400, 650) from its centre.
constexpr Vec2 CLOSE_POSITION{CARD.x * 0.5f - 90, CARD.y * 0.5f - 90};
constexpr int COLUMNS = 2;
constexpr Vec2 BUTTON{420, 132};
// Distance between button centres; with buttons of 420 by 132 it leaves gaps of 30 across and 28
// down.
constexpr Vec2 SPACING{450, 160};
constexpr float FIRST_ROW_Y = 440;
constexpr engine::Color CHOSEN{0.96f, 0.56f, 0.16f, 1};

// The disabled colour carries the meaning "current language" here, so it is the accent and not a
// faded tone. Highlighting looks the same as normal, and pressing darkens the button to 0.8.
engine::ColorBlock LanguageColors() {
    engine::ColorBlock block;
    block.normalColor = colors::SECONDARY;
    block.highlightedColor = colors::SECONDARY;
    block.pressedColor = colors::SECONDARY * engine::Color(0.8f, 0.8f, 0.8f, 1);
    block.disabledColor = CHOSEN;
    return block;
}

// Fills the grid row by row, two to a row. Index 5 falls in column 1, row 2, which puts it at x =
// 450 * 0.5 = 225 and y = 440 - 2 * 160 = 120.
engine::Button& BuildLanguageButton(GameManager& gm, engine::GameObject& card, int index) {
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    Vec2 position{SPACING.x * (static_cast<float>(column) - 0.5f), FIRST_ROW_Y - SPACING.y * static_cast<float>(row)};
    auto language = static_cast<LANGUAGE_TYPE>(index);
    auto& shape = kit::Panel("Language_" + std::string(ToString(language)), &card, engine::Color::White(), BUTTON,
                             position, kit::CORNER_RADIUS);
    shape.SetRaycastTarget(true);
    auto& button = shape.Object().AddComponent<engine::Button>();
    button.SetTargetGraphic(&shape);
    button.SetColors(LanguageColors());
    // Choosing a language plays its own button sound.
    button.AddListener([&gm, index] { gm.SelectLanguage(index); });
    auto& name = kit::ValueLabel(&shape.Object(), "Name", kit::BUTTON_TEXT_SIZE,
                                 {BUTTON.x - 2 * kit::LABEL_PADDING, BUTTON.y - 16});
    // Looked up in the button's own language and set as plain text, so that players can find their
    // language whichever one is active.
    name.SetText(engine::Localization::Instance().TranslateIn(ToString(language), "LanguageName"));
    return button;
}
}  // namespace

LanguageScreen BuildLanguageScreen(GameManager& gm, engine::GameObject& canvas) {
    LanguageScreen screen;
    auto& root = kit::ScreenRoot("LanguageUI", canvas);
    screen.root = &root;
    kit::Dim(root);
    auto& card = kit::Panel("Card", &root, colors::PANEL, CARD);
    auto& title = kit::TermLabel(&card.Object(), "Options_language", kit::TITLE_SIZE, TITLE_BOX, {0, TITLE_Y});
    screen.title = &kit::RectOf(title.Object());
    screen.closeButton = &kit::CloseButton(gm, &card.Object(), CLOSE_POSITION, [&gm] { gm.ShowUI(UIState::OPTION); });
    // NONE serves as the count, so it has to stay after the real languages in the enum. Each
    // button's place in languageButtons equals its language's value, which is also the number
    // passed to SelectLanguage.
    for (int i = 0; i < static_cast<int>(LANGUAGE_TYPE::NONE); ++i)
        screen.languageButtons.push_back(&BuildLanguageButton(gm, card.Object(), i));
    return screen;
}

}  // namespace moonhop
