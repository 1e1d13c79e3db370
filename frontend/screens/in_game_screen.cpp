// The heads-up display of play: the pause button in the top corner, the stage label and the
// stage's progress bar along the top edge.
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/screen_builders.h"
#include "game/game_manager/game_manager.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

constexpr float EDGE_MARGIN = 36;
constexpr Vec2 PAUSE_BUTTON{132, 132};
constexpr Vec2 PAUSE_BAR{18, 56};
constexpr float PAUSE_BAR_GAP = 16;
constexpr Vec2 STAGE_PILL{420, 96};
constexpr Vec2 STAGE_LABEL_BOX{380, 84};
constexpr Vec2 PROGRESS_BAR{560, 40};
constexpr float PROGRESS_Y = -150;
constexpr Vec2 HINT_BOX{900, 110};
constexpr float HINT_FONT = 64;
constexpr float HINT_Y = -420;  // below the middle, clear of the egg and the aim
constexpr Vec2 BANNER_PLATE{640, 180};
constexpr Vec2 BANNER_BOX{580, 150};
constexpr float BANNER_FONT = 110;
constexpr float BANNER_Y = 380;

/// What shows while a stage waits for its first launch: a hint on the tutorial stages, and the
/// stage's number on every stage, on a solid plate so the course's coins never show through
/// it. The moon shows them until play starts.
void BuildStartingHints(InGameScreen& screen, engine::GameObject& root) {
    auto& hint = kit::TermLabel(&root, "TapAndHold", HINT_FONT, HINT_BOX, {0, HINT_Y}, colors::TEXT_LIGHT);
    hint.Object().SetName(START_HINT);
    hint.Object().SetActive(false);
    screen.startHint = &hint.Object();
    auto& plate = kit::Panel(STAGE_BANNER, &root, colors::HUD_PILL, BANNER_PLATE, {0, BANNER_Y}, BANNER_PLATE.y * 0.5f);
    screen.stageBannerText = &kit::ValueLabel(&plate.Object(), "StageBannerText", BANNER_FONT, BANNER_BOX);
    plate.Object().SetActive(false);
    screen.stageBanner = &plate.Object();
}

engine::Button& BuildPauseButton(GameManager& gm, engine::GameObject& safe) {
    auto& button = kit::ShapeButton(gm, "PauseButton", &safe, colors::HUD_PILL, PAUSE_BUTTON, {}, false,
                                    [&gm] { gm.SetState(PlayerState::PAUSING); });
    button.Object().GetComponent<RoundedRect>()->radius = PAUSE_BUTTON.x * 0.5f;
    kit::Pin(button.Object(), {1, 1}, {-EDGE_MARGIN, -EDGE_MARGIN});
    for (float x : {-PAUSE_BAR_GAP, PAUSE_BAR_GAP}) {
        kit::Panel("Bar", &button.Object(), colors::TEXT_LIGHT, PAUSE_BAR, {x, 0}, PAUSE_BAR.x * 0.5f);
    }
    return button;
}
}  // namespace

InGameScreen BuildInGameScreen(GameManager& gm, engine::GameObject& canvas) {
    InGameScreen screen;
    auto& root = kit::ScreenRoot("InGameUI", canvas);
    screen.root = &root;
    auto& safe = kit::SafeArea(root);
    auto& pill = kit::Panel("StagePill", &safe, colors::HUD_PILL, STAGE_PILL, {}, STAGE_PILL.y * 0.5f);
    kit::Pin(pill.Object(), {0.5f, 1}, {0, -EDGE_MARGIN - (PAUSE_BUTTON.y - STAGE_PILL.y) * 0.5f});
    auto& stage = kit::ValueLabel(&pill.Object(), "StageText", kit::COUNTER_SIZE, STAGE_LABEL_BOX);
    screen.stageText = &stage;
    auto& bar = kit::ProgressBar("ProgressBar", &safe, PROGRESS_BAR, {});
    kit::Pin(*bar.Object().Parent(), {0.5f, 1}, {0, PROGRESS_Y - EDGE_MARGIN});
    screen.progressBar = &bar;
    screen.pauseButton = &BuildPauseButton(gm, safe);
    BuildStartingHints(screen, root);
    return screen;
}

}  // namespace moonhop
