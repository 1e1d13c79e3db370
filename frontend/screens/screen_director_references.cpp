// The table of everything the scene wires into the screen director. Every read of these
// tolerates an empty one, so without this table a forgotten wire would only show as a screen
// that never updates.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/blur_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "frontend/screens/screen_director.h"
#include "vocabulary/enum_names.h"

namespace moonhop {

namespace {
using engine::IsSet;
// Lists the director's wired handles by name and says for each whether it is set. SceneReferences
// walks them in three groups, screens, overlay and game over, and hands the table back by value.
// It only reads the director and reports; acting on a gap is left to the caller. A handle added to
// the director needs a line here too, or its absence goes unreported. This text is the reason
// attached to the one entry that may be empty.
constexpr const char* NO_UI_CAMERA =
    "the screens draw straight onto the display, with no camera of their own to blur behind an overlay";

/// The screens the director switches, by the UIState value that indexes their roots.
constexpr UIState SCREENS[] = {UIState::MAINMENU, UIState::INGAME,     UIState::PAUSE,
                               UIState::GAMEOVER, UIState::STAGECLEAR, UIState::SKIN,
                               UIState::OPTION,   UIState::LANGUAGE,   UIState::CREDIT};

/// The overlay's message panels, by ScreenMessage value.
constexpr const char* OVERLAY_MESSAGES[] = {"SKIN_PURCHASE", "COIN_OFFER", "QUIT_PROMPT", "ALERT"};
}  // namespace

std::vector<engine::SceneReference> ScreenDirector::SceneReferences() const {
    std::vector<engine::SceneReference> table;
    // Captures the table by reference, so each call appends to the list that is returned. Leaving
    // out the last argument passes null, meaning that no reason is given for the entry to be
    // empty.
    auto add = [&table](std::string name, bool isSet, const char* optionalBecause = nullptr) {
        engine::AddReference(table, std::move(name), isSet, optionalBecause);
    };
    // screens
    add("blur", IsSet(blur));
    add("UIAnim", IsSet(UIAnim));
    for (UIState state : SCREENS) {
        const auto slot = static_cast<size_t>(state);
        // The size test must come first: a list shorter than the slot is reported as unset instead
        // of being read past its end. The list may also hold more slots than SCREENS names, and
        // those are not reported.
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
    add("selectText", IsSet(selectText));
    add("skinCountText", IsSet(skinCountText));
    // Judged by count alone: one button for each value below NONE. ShowLanguageChosen takes a
    // button's position as its language index, so a list of another length would not line up with
    // the languages.
    add("languageButtons", languageButtons.size() == static_cast<size_t>(LANGUAGE_TYPE::NONE));
    add("tutorialAnim", IsSet(tutorialAnim));
    // overlays
    add("UIcamBlur", IsSet(UIcamBlur), NO_UI_CAMERA);
    add("UICanvas_screenOverlay", IsSet(UICanvas_screenOverlay));
    for (size_t i = 0; i < UICanvas_screenOverlayMessages.size(); ++i) {
        // The name is taken by position, so OVERLAY_MESSAGES must keep the order of ScreenMessage
        // and have a name for each panel; index 1 gives
        // UICanvas_screenOverlayMessages[COIN_OFFER]. Enlarging the panel array without adding a
        // name would read past the end of the names.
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
    return table;
}

}  // namespace moonhop
