#pragma once
#include <string>

#include "vocabulary/enums.h"

namespace moonhop {

/// The texts of the screens the game fills in.
enum class ScreenText {
    STAGE,              // the heads-up display's "Stage 12"
    STARTING_STAGE,     // the large stage number while a stage waits for its first launch
    MAIN_MENU_STAGE,    // the lobby's stage counter
    GAMEOVER_PROGRESS,  // "42%"
    GAMEOVER_STAGE,     // "12/20"
    COINS,
    JEWELS,
    COINS_OVERLAY,  // the counters over the coin offer
    JEWELS_OVERLAY,
    SKIN_COUNT,  // "3/28" on the skin screen
};

/// The fill bars of the screens.
enum class ScreenFill { IN_PLAY, GAME_OVER, MAIN_MENU_STAGE };

/// What the game-over sequence fades.
enum class ScreenFade { CONTINUE_TEXT, REVIVE_PANEL };

/// The controls the game switches on and off.
enum class ScreenControl {
    PAUSE,     // accepts taps
    REVIVE,    // accepts taps
    CONTINUE,  // enabled at all
};

/// What the game manager asks of the screens: which one is up, their texts, bars and controls,
/// the overlay and its alert. The front end implements it; the manager holds no UI object.
class ScreenPort {
public:
    virtual ~ScreenPort() = default;
    /// A switch of full screens, with the blur and the screen's own refreshes. Game over has
    /// its own sequence (ShowGameOver) and the coin offer lies over the skin screen (ShowCoinOffer).
    virtual void ShowScreen(UIState previous, UIState next) = 0;
    virtual void ShowCoinOffer(int coins, int jewels) = 0;
    /// The game-over screen alone, with or without the revive panel, blurred behind.
    virtual void ShowGameOver(bool reviveOffered) = 0;
    /// Puts up the overlay with one message panel (none when `idx` is no ScreenMessage).
    virtual void ShowScreenMessage(int idx, int coins, int jewels) = 0;
    virtual void HideScreenMessage() = 0;
    /// The alert over the skin screen or the coin offer; `limit` is the watch-limit alert.
    virtual void ShowAlert(bool limit, bool overCoinOffer) = 0;
    virtual void HideAlert(bool overCoinOffer) = 0;
    virtual void SetText(ScreenText text, const std::string& value) = 0;
    virtual void SetFill(ScreenFill fill, float amount) = 0;
    virtual void SetAlpha(ScreenFade fade, float alpha) = 0;
    virtual void SetUsable(ScreenControl control, bool usable) = 0;
    /// The skin screen's badges: a skin is affordable.
    virtual void ShowBadges(bool affordable) = 0;
    /// The language screen: every language but the current one can be chosen.
    virtual void ShowLanguageChosen(int langIdx) = 0;
    virtual void SetSkinSelectTextSize(float size) = 0;
    /// The tutorial's hand: shown at all, and drawn (it hides under a secondary screen).
    virtual void ShowTutorialHand(bool shown) = 0;
    virtual void DrawTutorialHand(bool drawn) = 0;
    /// The UI canvas's intro, once the scene starts.
    virtual void PlayIntro() = 0;
};

}  // namespace moonhop
