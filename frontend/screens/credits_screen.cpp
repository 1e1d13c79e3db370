// The credits card, reached from the options.
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/screen_builders.h"
#include "game/game_manager/game_manager.h"
#include "vocabulary/enums.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

constexpr Vec2 CARD{880, 900};
constexpr Vec2 TITLE_BOX{600, 120};
constexpr float TITLE_Y = 330;
// 90 in from the card's right and top edges: (350, 360) from its centre.
constexpr Vec2 CLOSE_POSITION{CARD.x * 0.5f - 90, CARD.y * 0.5f - 90};
constexpr Vec2 LOGO_BOX{760, 130};
constexpr float LOGO_Y = 120;
constexpr Vec2 LINE_BOX{760, 150};
constexpr float MADE_BY_Y = -70;
constexpr float THANKS_Y = -250;
}  // namespace

// Builds the card and hands back its root, the title's rectangle and the close button. The wording
// is given as terms, not as fixed text.
CardScreen BuildCreditsScreen(GameManager& gm, engine::GameObject& canvas) {
    auto& root = kit::ScreenRoot("CreditUI", canvas);
    kit::Dim(root);
    auto& card = kit::Panel("Card", &root, colors::PANEL, CARD);
    auto& title = kit::TermLabel(&card.Object(), "Options_credits", kit::TITLE_SIZE, TITLE_BOX, {0, TITLE_Y});
    // Closing leads back to the options, the screen the credits are opened from, and not to the
    // lobby.
    auto& close = kit::CloseButton(gm, &card.Object(), CLOSE_POSITION, [&gm] { gm.ShowUI(UIState::OPTION); });
    kit::TermLabel(&card.Object(), "GameTitle", kit::TITLE_SIZE * 1.2f, LOGO_BOX, {0, LOGO_Y}, colors::PRIMARY);
    // The box is 150 tall and the label wraps, so a long translation can run onto another line
    // within the card's width.
    kit::TermLabel(&card.Object(), "Credits_madeBy", kit::BODY_SIZE, LINE_BOX, {0, MADE_BY_Y}).wrap = true;
    kit::TermLabel(&card.Object(), "Credits_thanks", kit::BODY_SIZE, LINE_BOX, {0, THANKS_Y}, colors::TEXT_MUTED).wrap =
        true;
    return {&root, &kit::RectOf(title.Object()), &close};
}

}  // namespace moonhop
