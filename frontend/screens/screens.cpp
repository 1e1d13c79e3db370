#include "frontend/screens/screens.h"

#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas_group.h"
#include "frontend/launch/launch_options.h"
#include "frontend/screens/screen_builders.h"
#include "game/game_manager/game_manager.h"
#include "playfield/builders/piece_parts.h"
#include "vocabulary/enums.h"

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
engine::Animator& BuildCanvasIntro(engine::GameObject& lobby, engine::GameObject& uiCanvas) {
    lobby.AddComponent<engine::CanvasGroup>();
    auto& animator = uiCanvas.AddComponent<engine::Animator>();
    animator.SetUpdateUnscaled(true);
    piece_parts::LoadAnimController(animator, "ui_canvas");
    return animator;
}

void Register(BuiltScreens& built, UIState state, engine::GameObject& root) {
    built.roots[static_cast<size_t>(state)] = &root;
    root.SetActive(state == UIState::MAINMENU);
}
}  // namespace

BuiltScreens BuildScreens(GameManager& gm, engine::GameObject& uiCanvas, engine::GameObject& overlayCanvas) {
    EnsureTermTable();
    BuiltScreens built;
    built.roots.assign(SCREEN_SLOTS, nullptr);
    // Sibling order is draw order: later screens lie over earlier ones, should two be up.
    built.inGame = BuildInGameScreen(gm, uiCanvas);
    Register(built, UIState::INGAME, *built.inGame.root);
    built.mainMenu = BuildMainMenuScreen(gm, uiCanvas);
    Register(built, UIState::MAINMENU, *built.mainMenu.root);
    built.stageClear = BuildStageClearScreen(gm, uiCanvas);
    Register(built, UIState::STAGECLEAR, *built.stageClear.root);
    built.gameOver = BuildGameOverScreen(gm, uiCanvas);
    Register(built, UIState::GAMEOVER, *built.gameOver.root);
    built.pause = BuildPauseScreen(gm, uiCanvas);
    Register(built, UIState::PAUSE, *built.pause.root);
    built.skin = BuildSkinScreen(gm, uiCanvas);
    Register(built, UIState::SKIN, *built.skin.root);
    built.options = BuildOptionsScreen(gm, uiCanvas);
    Register(built, UIState::OPTION, *built.options.root);
    built.language = BuildLanguageScreen(gm, uiCanvas);
    Register(built, UIState::LANGUAGE, *built.language.root);
    built.credits = BuildCreditsScreen(gm, uiCanvas);
    Register(built, UIState::CREDIT, *built.credits.root);
    built.overlay = BuildOverlayPanels(gm, overlayCanvas, built.skin.shop);
    built.canvasIntro = &BuildCanvasIntro(*built.mainMenu.root, uiCanvas);
    return built;
}

std::vector<NamedButton> BuiltScreens::BackKeyButtons() const {
    return {{"inGame.pauseButton", inGame.pauseButton},
            {"pause.resumeButton", pause.resumeButton},
            {"skin.closeButton", skin.closeButton},
            {"options.closeButton", options.closeButton},
            {"language.closeButton", language.closeButton},
            {"credits.closeButton", credits.closeButton},
            {"overlay.purchaseCancelButton", overlay.messageBackButtons[0]},
            {"overlay.coinOfferCloseButton", overlay.messageBackButtons[1]},
            {"overlay.quitStayButton", overlay.messageBackButtons[2]},
            {"overlay.alertCloseButton", overlay.messageBackButtons[3]}};
}

}  // namespace moonhop
