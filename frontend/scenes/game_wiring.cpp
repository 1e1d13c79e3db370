/*
 * Hands the finished pieces of a built scene to the game manager and its screen director.
 * WireGameManager copies services and loaders first, then the play field, the tutorial and, when
 * there is a director, the screens. It reads the built scene once, so a field filled in after the
 * call does not reach the manager. BuildGameScene therefore calls it after the moon, the tutorial
 * and the screens exist, and before it hides the course through gm.playObj, which is set here.
 */
#include "frontend/scenes/game_wiring.h"

#include "engine/anim/animator.h"
#include "engine/render/blur_effect.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "frontend/screens/screen_director.h"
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
// Replaces the whole list, making one reference per built pointer in the same order, so an index
// means the same element on both sides; an empty input leaves an empty list.
template <class T>
void AssignList(std::vector<engine::Ref<T>>& refs, const std::vector<T*>& built) {
    refs.assign(built.begin(), built.end());
}

void WirePlayField(GameManager& gm, const BuiltScene& built) {
    gm.playObj.Reset(built.course.playField);
    // Slot order matters: BuildCourse stacks the slots upwards 50 units apart, so index 0 sits at
    // y 0 and index 4 at y 200.
    AssignList(gm.Course().patternLayout, built.course.slots);
    gm.Course().goalLine.Reset(built.course.goalLine);
    gm.frog = built.frog;
    gm.cam = built.camera.follow;
    gm.bgScroll = built.camera.scroll;
    gm.look = built.camera.look;
    gm.moon = built.moon;
    gm.dieParticle.Reset(built.dieParticle);
    gm.startingPoint = built.startingPoint;
    gm.bubble.Reset(built.ambient.bubble);
    gm.fishNames = built.ambient.fishNames;
    gm.freeFish = built.ambient.freeFish;
}

void WireScreens(ScreenDirector& director, const BuiltScreens& built) {
    AssignList(director.toggleUI, built.roots);
    director.UIAnim.Reset(built.canvasIntro);
    const MainMenuScreen& menu = built.mainMenu;
    director.coinText.Reset(menu.coinText);
    director.jewelText.Reset(menu.jewelText);
    director.mainMenuStageText.Reset(menu.stageText);
    director.mainMenuStageProgress.Reset(menu.stageProgress);
    const InGameScreen& hud = built.inGame;
    director.stageText.Reset(hud.stageText);
    director.progressBar.inPlay.Reset(hud.progressBar);
    director.pauseButton.Reset(hud.pauseButton);
    director.startingStageText.Reset(hud.stageBannerText);
    const GameOverScreen& over = built.gameOver;
    director.stageText_gameover.Reset(over.stageText);
    director.progressBar.gameOver.Reset(over.progressBar);
    director.progressText.Reset(over.progressText);
    director.gameoverUI.revivePanel.Reset(over.revivePanel);
    director.gameoverUI.continuePanel.Reset(over.continuePanel);
    director.gameoverTexts.reviveText.Reset(over.reviveText);
    director.gameoverTexts.continueText.Reset(over.continueText);
    director.reviveButton.Reset(over.reviveButton);
    director.continueButton.Reset(over.continueButton);
    AssignList(director.gameoverImg, over.revivePanelImages);
    // The lobby and the stage-clear screen each have a skins badge; one list lets the director
    // reach both.
    director.notifications.assign({menu.skinsBadge, built.stageClear.skinsBadge});
    director.selectText.Reset(built.skin.selectText);
    director.skinCountText.assign({built.skin.skinCountText});
    AssignList(director.languageButtons, built.language.languageButtons);
    const OverlayPanels& overlay = built.overlay;
    director.UICanvas_screenOverlay.Reset(overlay.canvas);
    // Message i keeps index i. The director's side is indexed without a bounds check, so it needs
    // a slot for each message the overlay builds.
    for (size_t i = 0; i < overlay.messages.size(); ++i)
        director.UICanvas_screenOverlayMessages[i].Reset(overlay.messages[i]);
    director.overlayCounterBox.Reset(overlay.counterBox);
    director.coinText_overlay.Reset(overlay.coinText);
    director.jewelText_overlay.Reset(overlay.jewelText);
    director.alertText.Reset(overlay.alertText);
    director.alertCancelButtonText.Reset(overlay.alertCancelButtonText);
    director.alertCancelButtonImage.Reset(overlay.alertCancelButtonImage);
}

void WireTutorial(GameManager& gm, const TutorialLayer& tutorial) {
    gm.tutorialMask = tutorial.mask;
    gm.tutorialManager = tutorial.pages;
    gm.listenJumpingBlockEvent = tutorial.listenJumpingBlockEvent;
    gm.clearJumpingBlockEvent = tutorial.clearJumpingBlockEvent;
}
}  // namespace

void WireGameManager(GameManager& gm, const BuiltScene& built) {
    gm.soundEffects = built.soundEffects;
    gm.Progress().progressFilePath = built.progressFilePath;
    // The copy shares the read-ahead map with the built scene's loader, so a pool taken through
    // either is gone from both, and the next request for it reads the archive again.
    gm.Course().loadPatternPool = built.loadPatternPool;
    gm.Progress().loadSkinAsset = built.loadSkinAsset;
    gm.showRoulette = built.showRoulette;
    gm.fader = built.fader;
    WirePlayField(gm, built);
    gm.scroll = built.screens.skin.shop;
    WireTutorial(gm, built.tutorial);
    // Without a director the manager still gets everything above; only its screens pointer, the
    // blur, the tutorial hand and the screen references stay as they were.
    if (ScreenDirector* director = built.director) {
        gm.screens = director;
        director->blur.Reset(built.blur);
        director->tutorialAnim.Reset(built.tutorial.hand);
        WireScreens(*director, built.screens);
    }
}

}  // namespace moonhop
