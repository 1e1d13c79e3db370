// The pause card over the blurred play field: resume, or give the stage up for the lobby.
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/screen_builders.h"
#include "game/game_manager/game_manager.h"
#include "game/look/fader.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

// The card reaches 380 above and below its centre. The title spans 310 to 190, resume 120 to -60
// and home -110 to -290, leaving 70 and 50 between them and 90 under the last button.
constexpr Vec2 CARD{800, 760};
constexpr Vec2 TITLE_BOX{700, 120};
constexpr float TITLE_Y = 250;
constexpr Vec2 BUTTON{600, 180};
constexpr float RESUME_Y = 30;
constexpr float HOME_Y = -200;
}  // namespace

// Both buttons only pass the request on: resuming goes through DelayedResume and leaving through
// FadeOrSetState. They capture gm by reference, so it must outlive this screen. Resume is returned
// as the back key's button, so back never abandons the stage.
PauseScreen BuildPauseScreen(GameManager& gm, engine::GameObject& canvas) {
    auto& root = kit::ScreenRoot("PauseUI", canvas);
    kit::Dim(root);
    auto& card = kit::Panel("Card", &root, colors::PANEL, CARD);
    kit::TermLabel(&card.Object(), "Pause_title", kit::TITLE_SIZE, TITLE_BOX, {0, TITLE_Y});
    auto& resume = kit::WordButton(gm, "ResumeButton", &card.Object(), colors::PRIMARY, BUTTON, {0, RESUME_Y},
                                   "Pause_resume", false, [&gm] { gm.DelayedResume(); });
    kit::WordButton(gm, "HomeButton", &card.Object(), colors::SECONDARY, BUTTON, {0, HOME_Y}, "Pause_home", false,
                    [&gm] { FadeOrSetState(gm, PlayerState::DEFAULT); });
    return {&root, &resume};
}

}  // namespace moonhop
