#pragma once
#include <array>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class UiText;
}  // namespace engine

namespace moonhop {

class GameManager;
class ScrollRectSnap;

// One builder per screen. Each makes its screen's root under the UI canvas and returns what
// the game scene hands on (to the game manager, the moon, the device glue); inactive screens
// are switched by the game manager. No builder writes into the game manager itself.

struct MainMenuScreen {
    engine::GameObject* root = nullptr;
    engine::UiText* coinText = nullptr;
    engine::UiText* jewelText = nullptr;
    // The counters' icons, where the bonus icons fly in.
    engine::Image* coinIcon = nullptr;
    engine::Image* jewelIcon = nullptr;
    engine::UiText* stageText = nullptr;
    engine::Image* stageProgress = nullptr;
    engine::GameObject* skinsBadge = nullptr;  // lit while a skin is within reach
    engine::UiText* title = nullptr;
    engine::Button* playButton = nullptr;
    // The bottom row, which the device glue lifts above the banner.
    engine::Button* optionsButton = nullptr;
    engine::Button* skinsButton = nullptr;
    engine::Button* achievementButton = nullptr;
    engine::Button* dailyMissionButton = nullptr;
};
MainMenuScreen BuildMainMenuScreen(GameManager& gm, engine::GameObject& canvas);
/// Centres the game title between the world art covering the top `coveredFromTop` canvas units
/// (the lobby moon) and the stage card, smaller where that gap is short: a tablet shows the
/// world larger, so its moon reaches further down.
void PlaceLobbyTitle(const MainMenuScreen& menu, float canvasHeight, float coveredFromTop);

/// The in-play hints the moon shows while a stage waits for its first launch.
inline constexpr const char* START_HINT = "StartHint";
inline constexpr const char* STAGE_BANNER = "StageBanner";
struct InGameScreen {
    engine::GameObject* root = nullptr;
    engine::UiText* stageText = nullptr;
    engine::Image* progressBar = nullptr;
    engine::Button* pauseButton = nullptr;  // also the back key's during a climb
    engine::GameObject* startHint = nullptr;
    engine::GameObject* stageBanner = nullptr;
    engine::UiText* stageBannerText = nullptr;  // the large stage number on the banner
};
InGameScreen BuildInGameScreen(GameManager& gm, engine::GameObject& canvas);

struct PauseScreen {
    engine::GameObject* root = nullptr;
    engine::Button* resumeButton = nullptr;  // the back key's
};
PauseScreen BuildPauseScreen(GameManager& gm, engine::GameObject& canvas);

struct GameOverScreen {
    engine::GameObject* root = nullptr;
    engine::UiText* stageText = nullptr;  // "7/10"
    engine::Image* progressBar = nullptr;
    engine::UiText* progressText = nullptr;
    engine::GameObject* revivePanel = nullptr;
    engine::Button* reviveButton = nullptr;
    engine::UiText* reviveText = nullptr;
    std::vector<engine::Image*> revivePanelImages;  // they fade together when the countdown runs out
    engine::GameObject* continuePanel = nullptr;
    engine::Button* continueButton = nullptr;
    engine::UiText* continueText = nullptr;
};
GameOverScreen BuildGameOverScreen(GameManager& gm, engine::GameObject& canvas);

/// Names inside the stage-clear screen.
inline constexpr const char* CLEAR_GROUP = "ClearGroup";
inline constexpr const char* CLEARED_STAGE_TEXT = "ClearedStageText";
inline constexpr const char* CONTINUE_BUTTON_NAME = "ContinueButton";
struct StageClearScreen {
    engine::GameObject* root = nullptr;
    engine::GameObject* clearGroup = nullptr;  // shown by the moon once it has swallowed the frog
    engine::UiText* clearedStageText = nullptr;
    engine::Button* continueButton = nullptr;
    engine::GameObject* skinsBadge = nullptr;
};
StageClearScreen BuildStageClearScreen(GameManager& gm, engine::GameObject& canvas);

struct SkinScreen {
    engine::GameObject* root = nullptr;
    ScrollRectSnap* shop = nullptr;  // the carousel
    engine::UiText* selectText = nullptr;
    engine::UiText* skinCountText = nullptr;
    // moved for a tablet by the device glue
    engine::RectTransform* title = nullptr;
    engine::RectTransform* collectionBar = nullptr;
    engine::RectTransform* skinName = nullptr;  // the centred skin's name
    engine::Button* closeButton = nullptr;      // the back key's
};
SkinScreen BuildSkinScreen(GameManager& gm, engine::GameObject& canvas);

/// A card with a title: the options and the credits.
struct CardScreen {
    engine::GameObject* root = nullptr;
    engine::RectTransform* title = nullptr;  // moved for a tablet by the device glue
    engine::Button* closeButton = nullptr;   // the back key's
};
CardScreen BuildOptionsScreen(GameManager& gm, engine::GameObject& canvas);

struct LanguageScreen {
    engine::GameObject* root = nullptr;
    std::vector<engine::Button*> languageButtons;  // by LANGUAGE_TYPE value
    engine::RectTransform* title = nullptr;        // moved for a tablet by the device glue
    engine::Button* closeButton = nullptr;         // the back key's
};
LanguageScreen BuildLanguageScreen(GameManager& gm, engine::GameObject& canvas);

CardScreen BuildCreditsScreen(GameManager& gm, engine::GameObject& canvas);
/// The goal buttons above the menu's bottom row.
engine::Button& BuildDailyMissionButton(GameManager& gm, engine::GameObject& parent, engine::Vec2 position);
engine::Button& BuildAchievementButton(GameManager& gm, engine::GameObject& parent, engine::Vec2 position);
/// Opens the game service's achievements screen over everything (once).
inline constexpr const char* ACHIEVEMENTS_SCREEN = "AchievementsUI";
void ShowAchievementsScreen();
struct OverlayPanels {
    engine::GameObject* canvas = nullptr;
    /// By the index ShowScreenMessage takes: skin purchase, coin offer, quit prompt, alert.
    std::array<engine::GameObject*, 4> messages{};
    /// The button the back key presses on each message, by the same index: the purchase's
    /// cancel, the coin offer's close, the quit prompt's stay and the alert's close icon.
    std::array<engine::Button*, 4> messageBackButtons{};
    engine::GameObject* counterBox = nullptr;
    engine::UiText* coinText = nullptr;
    engine::UiText* jewelText = nullptr;
    engine::UiText* alertText = nullptr;
    engine::GameObject* alertCancelButtonText = nullptr;
    engine::GameObject* alertCancelButtonImage = nullptr;
};
/// The overlay canvas's four message panels, the counter box and the alert; the purchase
/// confirmation buys from `shop`.
OverlayPanels BuildOverlayPanels(GameManager& gm, engine::GameObject& overlayCanvas, ScrollRectSnap* shop);

}  // namespace moonhop
