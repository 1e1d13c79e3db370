#include "frontend/scenes/game_wiring.h"

#include "engine/anim/animator.h"
#include "engine/render/blur_effect.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/game_manager/game_manager.h"
#include "game/look/fader.h"
#include "game/look/toggle_objects.h"
#include "playfield/background/background_scroll_down.h"
#include "playfield/background/stage_look.h"
#include "playfield/camera/camera_follow.h"
#include "playfield/frog/frog.h"
#include "playfield/moon/moon.h"
#include "progression/skin_shop/scroll_rect_snap.h"

namespace moonhop {

namespace {
template <class T>
void AssignList(std::vector<engine::Ref<T>>& refs, const std::vector<T*>& built) {
    refs.assign(built.begin(), built.end());
}

void WirePlayField(GameManager& gm, const BuiltScene& built) {
    gm.playObj.Reset(built.course.playField);
    AssignList(gm.patternLayout, built.course.slots);
    gm.goalLine.Reset(built.course.goalLine);
    gm.frog = built.frog;
    gm.cam = built.camera.follow;
    gm.bgScroll = built.camera.scroll;
    gm.look = built.camera.look;
    gm.blur.Reset(built.blur);
    gm.moon = built.moon;
    gm.dieParticle.Reset(built.dieParticle);
    gm.startingPoint = built.startingPoint;
    gm.bubble.Reset(built.ambient.bubble);
    gm.fishNames = built.ambient.fishNames;
    gm.freeFish = built.ambient.freeFish;
}

void WireScreens(GameManager& gm, const BuiltScreens& screens) {
    AssignList(gm.toggleUI, screens.roots);
    gm.UIAnim.Reset(screens.canvasIntro);
    const MainMenuScreen& menu = screens.mainMenu;
    gm.coinText.Reset(menu.coinText);
    gm.jewelText.Reset(menu.jewelText);
    gm.mainMenuStageText.Reset(menu.stageText);
    gm.mainMenuStageProgress.Reset(menu.stageProgress);
    const InGameScreen& hud = screens.inGame;
    gm.stageText.Reset(hud.stageText);
    gm.progressBar.inPlay.Reset(hud.progressBar);
    gm.pauseButton.Reset(hud.pauseButton);
    gm.startingStageText.Reset(hud.stageBannerText);
    const GameOverScreen& over = screens.gameOver;
    gm.stageText_gameover.Reset(over.stageText);
    gm.progressBar.gameOver.Reset(over.progressBar);
    gm.progressText.Reset(over.progressText);
    gm.gameoverUI.revivePanel.Reset(over.revivePanel);
    gm.gameoverUI.continuePanel.Reset(over.continuePanel);
    gm.gameoverTexts.reviveText.Reset(over.reviveText);
    gm.gameoverTexts.continueText.Reset(over.continueText);
    gm.reviveButton.Reset(over.reviveButton);
    gm.continueButton.Reset(over.continueButton);
    AssignList(gm.gameoverImg, over.revivePanelImages);
    gm.notifications.assign({menu.skinsBadge, screens.stageClear.skinsBadge});
    gm.scroll = screens.skin.shop;
    gm.selectText.Reset(screens.skin.selectText);
    gm.skinCountText.assign({screens.skin.skinCountText});
    AssignList(gm.languageButtons, screens.language.languageButtons);
    const OverlayPanels& overlay = screens.overlay;
    gm.UICanvas_screenOverlay.Reset(overlay.canvas);
    for (size_t i = 0; i < overlay.messages.size(); ++i)
        gm.UICanvas_screenOverlayMessages[i].Reset(overlay.messages[i]);
    gm.overlayCounterBox.Reset(overlay.counterBox);
    gm.coinText_overlay.Reset(overlay.coinText);
    gm.jewelText_overlay.Reset(overlay.jewelText);
    gm.alertText.Reset(overlay.alertText);
    gm.alertCancelButtonText.Reset(overlay.alertCancelButtonText);
    gm.alertCancelButtonImage.Reset(overlay.alertCancelButtonImage);
}

void WireTutorial(GameManager& gm, const TutorialLayer& tutorial) {
    gm.tutorialMask = tutorial.mask;
    gm.tutorialAnim.Reset(tutorial.hand);
    gm.tutorialManager = tutorial.pages;
    gm.listenJumpingBlockEvent = tutorial.listenJumpingBlockEvent;
    gm.clearJumpingBlockEvent = tutorial.clearJumpingBlockEvent;
}
}  // namespace

void WireGameManager(GameManager& gm, const BuiltScene& built) {
    gm.soundEffects = built.soundEffects;
    gm.progressFilePath = built.progressFilePath;
    gm.loadPatternPool = built.loadPatternPool;
    gm.loadSkinAsset = built.loadSkinAsset;
    gm.showRoulette = built.showRoulette;
    gm.fader = built.fader;
    WirePlayField(gm, built);
    WireScreens(gm, built.screens);
    WireTutorial(gm, built.tutorial);
}

}  // namespace moonhop
