// The lobby: the stage counter and its bar, the play button, both currency counters, and
// the way to the options and the skins.
#include <algorithm>
#include <utility>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/progress_reveal.h"
#include "frontend/screens/screen_builders.h"
#include "game/game_manager/game_manager.h"
#include "game/look/fader.h"
#include "playfield/effects/coin_move_effect.h"
#include "vocabulary/enums.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

constexpr Vec2 COUNTER_BOX{330, 112};
constexpr float EDGE_MARGIN = 36;
constexpr Vec2 TITLE_BOX{980, 170};
constexpr float TITLE_Y = 420;  // under the lobby moon on the reference screen, until placed
constexpr float TITLE_FONT = 140;
constexpr float TITLE_MARGIN = 30;  // kept clear above and below the title's letters, about a font size tall
constexpr float MIN_TITLE_SCALE = 0.6f;
constexpr Vec2 STAGE_CARD{720, 300};
constexpr float STAGE_CARD_Y = 110;
constexpr Vec2 STAGE_LABEL_BOX{640, 80};
constexpr Vec2 STAGE_VALUE_BOX{640, 110};
constexpr Vec2 STAGE_BAR{600, 52};
constexpr Vec2 PLAY_BUTTON{620, 200};
constexpr float PLAY_Y = -215;  // room under it for the mission's bubble above the goal buttons
constexpr float PLAY_FONT = 84;
constexpr Vec2 SIDE_BUTTON{420, 150};
constexpr float SIDE_BUTTON_X = 230;
constexpr float BOTTOM_ROW_Y = 220;      // the row's centre with no banner
constexpr float GOAL_BUTTON_RISE = 230;  // the goal buttons stand on the bottom row

engine::GameObject& ProgressLayer(const char* name, engine::GameObject& parent) {
    auto& layer = engine::ui::CreateElement(name, &parent, {});
    kit::RectOf(layer).StretchToParent();
    layer.AddComponent<ProgressReveal>();
    return layer;
}

void BuildCounters(MainMenuScreen& screen, engine::GameObject& safe) {
    auto& coins = kit::Counter("CoinCounter", &safe, kit::Art::Coin, colors::COIN, COUNTER_BOX, {}, &screen.coinIcon);
    kit::Pin(*coins.Object().Parent(), {0, 1}, {EDGE_MARGIN, -EDGE_MARGIN});
    screen.coinText = &coins;
    auto& jewels =
        kit::Counter("JewelCounter", &safe, kit::Art::Jewel, colors::JEWEL, COUNTER_BOX, {}, &screen.jewelIcon);
    kit::Pin(*jewels.Object().Parent(), {1, 1}, {-EDGE_MARGIN, -EDGE_MARGIN});
    screen.jewelText = &jewels;
    // The bonus icons fly into the counters' icons; the scene hands them to the effect (a tag
    // search sees only what is shown), and they carry the markers' tags as well.
    screen.coinIcon->Object().SetTag(CoinMoveEffect::UI_COIN_POS);
    screen.jewelIcon->Object().SetTag(CoinMoveEffect::UI_JEWEL_POS);
}

void BuildStageCard(MainMenuScreen& screen, engine::GameObject& root) {
    auto& card = kit::Panel("StageCard", &root, colors::PANEL, STAGE_CARD, {0, STAGE_CARD_Y});
    kit::TermLabel(&card.Object(), "InGame_stage", kit::HEADING_SIZE * 0.75f, STAGE_LABEL_BOX, {0, 90},
                   colors::TEXT_MUTED);
    auto& value = kit::ValueLabel(&card.Object(), "MainMenuStageText", kit::TITLE_SIZE, STAGE_VALUE_BOX, {0, 0});
    screen.stageText = &value;
    screen.stageProgress = &kit::ProgressBar("MainMenuStageProgress", &card.Object(), STAGE_BAR, {0, -96});
}

/// Centred BOTTOM_ROW_Y above the foot of the screen; the device glue lifts them above the banner.
void BuildBottomRow(GameManager& gm, MainMenuScreen& screen, engine::GameObject& root) {
    auto& options = kit::WordButton(gm, "OptionsButton", &root, colors::SECONDARY, SIDE_BUTTON, {}, "Menu_options",
                                    false, [&gm] { gm.ShowUI(UIState::OPTION); });
    auto& skins = kit::WordButton(gm, "SkinsButton", &root, colors::SECONDARY, SIDE_BUTTON, {}, "Menu_skins", false,
                                  [&gm] { gm.ShowUI(UIState::SKIN); });
    for (auto [button, x] : {std::pair{&options, -SIDE_BUTTON_X}, std::pair{&skins, SIDE_BUTTON_X}}) {
        auto* rect = button->GetComponent<engine::RectTransform>();
        rect->SetAnchor({0.5f, 0});
        rect->SetAnchoredPosition({x, BOTTOM_ROW_Y});
    }
    screen.skinsBadge = &kit::Badge(skins.Object());
    screen.optionsButton = &options;
    screen.skinsButton = &skins;
    // The goal buttons stand on the row; the device glue stacks them there when it lifts it.
    screen.achievementButton = &BuildAchievementButton(gm, root, {});
    screen.dailyMissionButton = &BuildDailyMissionButton(gm, root, {});
    for (auto [button, x] :
         {std::pair{screen.achievementButton, -SIDE_BUTTON_X}, std::pair{screen.dailyMissionButton, SIDE_BUTTON_X}}) {
        auto* rect = button->GetComponent<engine::RectTransform>();
        rect->SetAnchor({0.5f, 0});
        rect->SetAnchoredPosition({x, BOTTOM_ROW_Y + GOAL_BUTTON_RISE});
    }
}
}  // namespace

MainMenuScreen BuildMainMenuScreen(GameManager& gm, engine::GameObject& canvas) {
    MainMenuScreen screen;
    auto& root = kit::ScreenRoot("MainMenuUI", canvas);
    screen.root = &root;
    auto& safe = kit::SafeArea(root);
    screen.title = &kit::TermLabel(&root, "GameTitle", TITLE_FONT, TITLE_BOX, {0, TITLE_Y}, colors::PRIMARY);
    // What shows the player's progress appears with it.
    auto& progress = ProgressLayer("ProgressShown", root);
    auto& safeProgress = ProgressLayer("ProgressShownSafe", safe);
    BuildStageCard(screen, progress);
    engine::UiText* playLabel = nullptr;
    screen.playButton = &kit::WordButton(
        gm, "PlayButton", &root, colors::PRIMARY, PLAY_BUTTON, {0, PLAY_Y}, "Menu_play", false,
        [&gm] { FadeOrSetState(gm, PlayerState::READY); }, &playLabel);
    kit::SetLabelSize(*playLabel, PLAY_FONT);
    BuildCounters(screen, safeProgress);
    BuildBottomRow(gm, screen, progress);
    return screen;
}

void PlaceLobbyTitle(const MainMenuScreen& menu, float canvasHeight, float coveredFromTop) {
    const float cardTop = canvasHeight / 2 - (STAGE_CARD_Y + STAGE_CARD.y / 2);
    const float gap = cardTop - coveredFromTop;
    const float scale = std::clamp((gap - 2 * TITLE_MARGIN) / TITLE_FONT, MIN_TITLE_SCALE, 1.0f);
    menu.title->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {0, canvasHeight / 2 - (coveredFromTop + gap / 2)});
    kit::SetLabelSize(*menu.title, TITLE_FONT * scale);
}

}  // namespace moonhop
