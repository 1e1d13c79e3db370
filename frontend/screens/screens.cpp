#include "frontend/screens/screens.h"

#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas_group.h"
#include "frontend/scenes/scenes.h"
#include "frontend/screens/screen_builders.h"
#include "game/game_manager/game_manager.h"
#include "game/vocabulary/enums.h"
#include "playfield/builders/piece_parts.h"

namespace moonhop {

namespace {
// The screen roots by UIState value; 6 has no screen.
constexpr int SCREEN_SLOTS = 11;

// The screens show terms only: without a table every label would show its key. A run that
// starts straight in the game scene (tests, demos of it) has not been through the splash.
void EnsureTermTable() {
    auto& loc = engine::Localization::Instance();
    if (!loc.Languages().empty()) return;
    const std::string& assets = CurrentLaunchOptions().assetsDir;
    if (assets.empty()) return;
    loc.LoadTable(std::filesystem::path(assets) / "i18n" / "terms.csv");
}

// The UI canvas's animator plays the lobby's intro when the game manager starts; the lobby
// fades through a group of its own so no single picture's alpha is overwritten.
void BuildCanvasIntro(GameManager& gm, engine::GameObject& uiCanvas) {
    if (auto* lobby = gm.toggleUI[static_cast<size_t>(UIState::MAINMENU)].Get())
        lobby->AddComponent<engine::CanvasGroup>();
    auto& animator = uiCanvas.AddComponent<engine::Animator>();
    animator.SetUpdateUnscaled(true);
    piece_parts::LoadAnimController(animator, "ui_canvas");
    gm.UIAnim.Reset(&animator);
}

void Register(GameManager& gm, UIState state, engine::GameObject& root) {
    gm.toggleUI[static_cast<size_t>(state)].Reset(&root);
    root.SetActive(state == UIState::MAINMENU);
}
}  // namespace

void BuildScreens(GameManager& gm, engine::GameObject& uiCanvas, engine::GameObject& overlayCanvas) {
    EnsureTermTable();
    gm.toggleUI.assign(SCREEN_SLOTS, {});
    // Sibling order is draw order: later screens lie over earlier ones, should two be up.
    Register(gm, UIState::INGAME, BuildInGameScreen(gm, uiCanvas));
    Register(gm, UIState::MAINMENU, BuildMainMenuScreen(gm, uiCanvas));
    Register(gm, UIState::STAGECLEAR, BuildStageClearScreen(gm, uiCanvas));
    Register(gm, UIState::GAMEOVER, BuildGameOverScreen(gm, uiCanvas));
    Register(gm, UIState::PAUSE, BuildPauseScreen(gm, uiCanvas));
    Register(gm, UIState::SKIN, BuildSkinScreen(gm, uiCanvas));
    Register(gm, UIState::OPTION, BuildOptionsScreen(gm, uiCanvas));
    Register(gm, UIState::LANGUAGE, BuildLanguageScreen(gm, uiCanvas));
    Register(gm, UIState::CREDIT, BuildCreditsScreen(gm, uiCanvas));
    BuildOverlayPanels(gm, overlayCanvas);
    BuildCanvasIntro(gm, uiCanvas);
}

}  // namespace moonhop
