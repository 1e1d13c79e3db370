// The stage-clear screen: the clear banner, the jewels the clear paid, the way on to the
// next stage, and the options and skins while the player is between stages.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_builder.h"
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

constexpr Vec2 BANNER{900, 300};
constexpr float BANNER_Y = 480;
constexpr Vec2 BANNER_STAGE_BOX{800, 80};
constexpr Vec2 BANNER_TITLE_BOX{820, 160};
constexpr float BANNER_TITLE_FONT = 130;
constexpr Vec2 REWARD_BOX{360, 120};
constexpr float REWARD_Y = 160;
constexpr Vec2 CONTINUE_BUTTON{620, 200};
constexpr float CONTINUE_Y = -220;
constexpr Vec2 SIDE_BUTTON{420, 150};
constexpr float SIDE_BUTTON_X = 230;
constexpr float BOTTOM_MARGIN = 110;
}  // namespace

StageClearScreen BuildStageClearScreen(GameManager& gm, engine::GameObject& canvas) {
    StageClearScreen screen;
    auto& root = kit::ScreenRoot("StageClearUI", canvas);
    screen.root = &root;
    // The moon shows this group once it has swallowed the frog, and hides it on continue;
    // the options and skins are in it too, so they are not up during the flight into the moon.
    auto& clear = engine::ui::CreateElement(CLEAR_GROUP, &root);
    kit::RectOf(clear).StretchToParent();
    screen.clearGroup = &clear;
    auto& banner = kit::Panel("Banner", &clear, colors::PANEL, BANNER, {0, BANNER_Y});
    // "Stage N" of the stage just cleared, written by the moon when its texts come in.
    screen.clearedStageText = &kit::ValueLabel(&banner.Object(), CLEARED_STAGE_TEXT, kit::HEADING_SIZE * 0.75f,
                                               BANNER_STAGE_BOX, {0, 90}, colors::TEXT_MUTED);
    kit::TermLabel(&banner.Object(), "CLEAR", BANNER_TITLE_FONT, BANNER_TITLE_BOX, {0, -30}, colors::PRIMARY);
    auto& reward = kit::Counter("JewelReward", &clear, kit::Art::Jewel, colors::JEWEL, REWARD_BOX, {0, REWARD_Y});
    reward.SetText("+" + std::to_string(GameManager::REWARD_JEWEL_STAGECLEAR));
    screen.continueButton = &kit::WordButton(gm, CONTINUE_BUTTON_NAME, &clear, colors::PRIMARY, CONTINUE_BUTTON,
                                             {0, CONTINUE_Y}, "Common_continue", false, [&gm] {
                                                 // Without a moon (a bare scene) the next stage is set up at once.
                                                 if (gm.moon) gm.moon->StartInterstitialAd();
                                                 else gm.SetState(PlayerState::READY);
                                             });
    auto& row = engine::ui::CreateElement("BottomRow", &kit::SafeArea(clear), {1080, SIDE_BUTTON.y});
    kit::Pin(row, {0.5f, 0}, {0, BOTTOM_MARGIN});
    kit::WordButton(gm, "OptionsButton", &row, colors::SECONDARY, SIDE_BUTTON, {-SIDE_BUTTON_X, 0}, "Menu_options",
                    false, [&gm] { gm.ShowUI(UIState::OPTION); });
    auto& skins = kit::WordButton(gm, "SkinsButton", &row, colors::SECONDARY, SIDE_BUTTON, {SIDE_BUTTON_X, 0},
                                  "Menu_skins", false, [&gm] { gm.ShowUI(UIState::SKIN); });
    screen.skinsBadge = &kit::Badge(skins.Object());
    return screen;
}

}  // namespace moonhop
