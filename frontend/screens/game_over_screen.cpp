// The game-over screen: how far the climb got (stage x/next ten, bar and percentage), the
// revive offer with its countdown ring, the continue prompt over a full-screen tap area, and
// the way home to the lobby.
// The timed sequence that shows these panels belongs to the game manager.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/screen_builders.h"
#include "game/game_manager/game_manager.h"
#include "game/look/fader.h"
#include "progression/rewarded_ads/progress_radial.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

constexpr Vec2 RESULT_CARD{820, 420};
constexpr float RESULT_Y = 520;
constexpr Vec2 LABEL_BOX{720, 80};
constexpr Vec2 STAGE_VALUE_BOX{720, 130};
constexpr Vec2 BAR{640, 56};
constexpr Vec2 PERCENT_BOX{300, 80};
constexpr float REVIVE_Y = -60;
constexpr float RING_SIZE = 380;
constexpr float RING_WIDTH = 26;
constexpr float REVIVE_BUTTON = 300;
constexpr Vec2 REVIVE_LABEL_BOX{260, 90};
constexpr Vec2 REVIVE_SECONDS_BOX{200, 60};
constexpr float REVIVE_SECONDS_Y = -80;
constexpr Vec2 REVIVE_TEXT_BOX{900, 80};
constexpr float REVIVE_TEXT_Y = -280;
constexpr Vec2 CONTINUE_TEXT_BOX{900, 90};
constexpr float CONTINUE_TEXT_Y = 220;
constexpr Vec2 HOME_BUTTON{420, 130};
constexpr float HOME_BUTTON_Y = 60;  // below the continue prompt

void BuildResult(GameOverScreen& screen, engine::GameObject& root) {
    auto& card = kit::Panel("ResultCard", &root, colors::PANEL, RESULT_CARD, {0, RESULT_Y});
    kit::TermLabel(&card.Object(), "InGame_stage", kit::HEADING_SIZE * 0.75f, LABEL_BOX, {0, 140}, colors::TEXT_MUTED);
    screen.stageText =
        &kit::ValueLabel(&card.Object(), "StageText_gameover", kit::TITLE_SIZE * 1.2f, STAGE_VALUE_BOX, {0, 40});
    screen.progressBar = &kit::ProgressBar("ProgressBar_gameover", &card.Object(), BAR, {0, -70});
    screen.progressText =
        &kit::ValueLabel(&card.Object(), "ProgressText", kit::HEADING_SIZE, PERCENT_BOX, {0, -150}, colors::BAR_FILL);
}

// The revive button inside its countdown ring.
void BuildRevivePanel(GameManager& gm, GameOverScreen& screen, engine::GameObject& root) {
    auto& panel = engine::ui::CreateElement("RevivePanel", &root, {1080, 700}, {0, REVIVE_Y});
    auto& ringBack = kit::Panel("RingTrack", &panel, colors::BAR_TRACK, {RING_SIZE, RING_SIZE}, {}, RING_SIZE * 0.5f);
    auto& ring = engine::ui::CreateImage("CountdownRing", &ringBack.Object(), colors::PRIMARY, {RING_SIZE, RING_SIZE});
    ring.SetSprite(kit::SpriteOf(kit::Art::Circle));
    ring.type = engine::ImageType::Filled;
    ring.fillMethod = engine::FillMethod::Radial360;
    ring.fillOrigin = engine::FillOrigin::Top;
    ring.SetRaycastTarget(false);
    kit::Panel("RingHole", &ringBack.Object(), colors::PANEL_INSET,
               {RING_SIZE - 2 * RING_WIDTH, RING_SIZE - 2 * RING_WIDTH}, {}, RING_SIZE * 0.5f);
    auto& revive = kit::ShapeButton(gm, "ReviveButton", &ringBack.Object(), colors::POSITIVE,
                                    {REVIVE_BUTTON, REVIVE_BUTTON}, {}, false, [&gm] { gm.WatchRewardAdAndRevive(); });
    revive.Object().GetComponent<RoundedRect>()->radius = REVIVE_BUTTON * 0.5f;
    kit::TermLabel(&revive.Object(), "GameOver_revive", kit::BUTTON_TEXT_SIZE, REVIVE_LABEL_BOX);
    auto& secondsLeft = kit::ValueLabel(&revive.Object(), "ReviveSecondsLeft", kit::BODY_SIZE, REVIVE_SECONDS_BOX,
                                        {0, REVIVE_SECONDS_Y});
    auto& text = kit::TermLabel(&panel, "GameOver_reviveText", kit::BODY_SIZE, REVIVE_TEXT_BOX, {0, REVIVE_TEXT_Y});
    text.wrap = true;
    // The ring gives up the revive when it runs out.
    auto& countdown = ring.Object().AddComponent<ProgressRadial>();
    countdown.ReviveButton.Reset(&revive);
    countdown.secondsLeftText.Reset(&secondsLeft);
    screen.revivePanel = &panel;
    screen.reviveButton = &revive;
    screen.reviveText = &text;
    panel.GetComponentsInChildren(screen.revivePanelImages, true);
}

// The whole screen is the continue button, with its prompt near the bottom.
void BuildContinuePanel(GameManager& gm, GameOverScreen& screen, engine::GameObject& root) {
    auto& panel = kit::ScreenRoot("ContinuePanel", root);
    auto& area = engine::ui::CreateImage("ContinueButton", &panel, engine::Color::Clear());
    kit::RectOf(area.Object()).StretchToParent();
    auto& button = area.Object().AddComponent<engine::Button>();
    button.SetTargetGraphic(&area);
    button.AddListener([&gm] {
        gm.PlayButtonSound(false);
        FadeOrSetState(gm, PlayerState::READY);
    });
    auto& safe = kit::SafeArea(panel);
    auto& text = kit::TermLabel(&safe, "GameOver_tapToContinue", kit::HEADING_SIZE, CONTINUE_TEXT_BOX);
    kit::Pin(text.Object(), {0.5f, 0}, {0, CONTINUE_TEXT_Y});
    screen.continuePanel = &panel;
    screen.continueButton = &button;
    screen.continueText = &text;
}

// Over the continue area, so its taps go home rather than on.
void BuildHomeButton(GameManager& gm, engine::GameObject& root) {
    auto& safe = kit::SafeArea(root);
    auto& home = kit::WordButton(gm, "HomeButton", &safe, colors::SECONDARY, HOME_BUTTON, {}, "Pause_home", false,
                                 [&gm] { FadeOrSetState(gm, PlayerState::DEFAULT); });
    kit::Pin(home.Object(), {0.5f, 0}, {0, HOME_BUTTON_Y});
}
}  // namespace

GameOverScreen BuildGameOverScreen(GameManager& gm, engine::GameObject& canvas) {
    GameOverScreen screen;
    auto& root = kit::ScreenRoot("GameOverUI", canvas);
    screen.root = &root;
    kit::Dim(root);
    BuildContinuePanel(gm, screen, root);  // beneath the revive button, which must keep its taps
    BuildResult(screen, root);
    BuildRevivePanel(gm, screen, root);
    BuildHomeButton(gm, root);
    return screen;
}

}  // namespace moonhop
