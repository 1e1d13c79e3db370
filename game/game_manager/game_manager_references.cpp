// The table of everything the scene wires into the game manager. Every read of these
// tolerates an empty one, so without this table a forgotten wire would only show as a
// screen that never updates.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/blur_effect.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/game_manager/game_manager.h"
#include "vocabulary/enum_names.h"

namespace moonhop {

namespace {
constexpr const char* NO_UI_CAMERA =
    "the screens draw straight onto the display, with no camera of their own to blur behind an overlay";
constexpr const char* FILLED_IN_PLAY = "filled while playing: the fish the generator has out";

/// The screens the game manager switches, by the UIState value that indexes their roots.
constexpr UIState SCREENS[] = {UIState::MAINMENU, UIState::INGAME,     UIState::PAUSE,
                               UIState::GAMEOVER, UIState::STAGECLEAR, UIState::SKIN,
                               UIState::OPTION,   UIState::LANGUAGE,   UIState::CREDIT};

/// The overlay's message panels, by ScreenMessage value.
constexpr const char* OVERLAY_MESSAGES[] = {"SKIN_PURCHASE", "COIN_OFFER", "QUIT_PROMPT", "ALERT"};

template <class T>
bool IsSet(const engine::Ref<T>& ref) {
    return ref.Get() != nullptr;
}
template <class T>
bool IsSet(const T* pointer) {
    return pointer != nullptr;
}
template <class T>
bool IsSet(const std::function<T>& hook) {
    return static_cast<bool>(hook);
}
template <class T>
bool IsSet(const std::vector<T>& list) {
    return !list.empty();
}
}  // namespace

std::vector<SceneReference> GameManager::SceneReferences() const {
    std::vector<SceneReference> table;
    auto add = [&table](std::string name, bool isSet, const char* optionalBecause = nullptr) {
        table.push_back({std::move(name), isSet, optionalBecause});
    };
    // play field
    add("frog", IsSet(frog));
    add("cam", IsSet(cam));
    add("bgScroll", IsSet(bgScroll));
    add("moon", IsSet(moon));
    add("startingPoint", IsSet(startingPoint));
    add("look", IsSet(look));
    add("fader", IsSet(fader));
    add("playObj", IsSet(playObj));
    add("dieParticle", IsSet(dieParticle));
    add("patternLayout", IsSet(patternLayout));
    add("goalLine", IsSet(goalLine));
    add("bubble", IsSet(bubble));
    add("fishes", IsSet(fishes), FILLED_IN_PLAY);
    add("fishNames", IsSet(fishNames));
    add("freeFish", IsSet(freeFish));
    add("blur", IsSet(blur));
    // screens
    add("UIAnim", IsSet(UIAnim));
    for (UIState state : SCREENS) {
        const auto slot = static_cast<size_t>(state);
        add("toggleUI[" + std::string(ToString(state)) + "]", slot < toggleUI.size() && IsSet(toggleUI[slot]));
    }
    add("progressBar.inPlay", IsSet(progressBar.inPlay));
    add("progressBar.gameOver", IsSet(progressBar.gameOver));
    add("progressText", IsSet(progressText));
    add("stageText", IsSet(stageText));
    add("stageText_gameover", IsSet(stageText_gameover));
    add("startingStageText", IsSet(startingStageText));
    add("mainMenuStageText", IsSet(mainMenuStageText));
    add("mainMenuStageProgress", IsSet(mainMenuStageProgress));
    add("coinText", IsSet(coinText));
    add("jewelText", IsSet(jewelText));
    add("pauseButton", IsSet(pauseButton));
    add("notifications", IsSet(notifications));
    add("scroll", IsSet(scroll));
    add("selectText", IsSet(selectText));
    add("skinCountText", IsSet(skinCountText));
    add("languageButtons", languageButtons.size() == static_cast<size_t>(LANGUAGE_TYPE::NONE));
    // overlays
    add("UIcamBlur", IsSet(UIcamBlur), NO_UI_CAMERA);
    add("UICanvas_screenOverlay", IsSet(UICanvas_screenOverlay));
    for (size_t i = 0; i < UICanvas_screenOverlayMessages.size(); ++i) {
        add("UICanvas_screenOverlayMessages[" + std::string(OVERLAY_MESSAGES[i]) + "]",
            IsSet(UICanvas_screenOverlayMessages[i]));
    }
    add("overlayCounterBox", IsSet(overlayCounterBox));
    add("coinText_overlay", IsSet(coinText_overlay));
    add("jewelText_overlay", IsSet(jewelText_overlay));
    add("alertText", IsSet(alertText));
    add("alertCancelButtonText", IsSet(alertCancelButtonText));
    add("alertCancelButtonImage", IsSet(alertCancelButtonImage));
    // game over
    add("gameoverUI.revivePanel", IsSet(gameoverUI.revivePanel));
    add("gameoverUI.continuePanel", IsSet(gameoverUI.continuePanel));
    add("gameoverTexts.reviveText", IsSet(gameoverTexts.reviveText));
    add("gameoverTexts.continueText", IsSet(gameoverTexts.continueText));
    add("gameoverImg", IsSet(gameoverImg));
    add("reviveButton", IsSet(reviveButton));
    add("continueButton", IsSet(continueButton));
    add("showRoulette", IsSet(showRoulette));
    // tutorial
    add("tutorialAnim", IsSet(tutorialAnim));
    add("tutorialMask", IsSet(tutorialMask));
    add("tutorialManager", IsSet(tutorialManager));
    add("listenJumpingBlockEvent", IsSet(listenJumpingBlockEvent));
    add("clearJumpingBlockEvent", IsSet(clearJumpingBlockEvent));
    // progress and content
    add("soundEffects", IsSet(soundEffects));
    add("progressFilePath", !progressFilePath.empty());
    add("loadSkinAsset", IsSet(loadSkinAsset));
    add("loadPatternPool", IsSet(loadPatternPool));
    return table;
}

}  // namespace moonhop
