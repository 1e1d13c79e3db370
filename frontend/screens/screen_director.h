#pragma once
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_reference.h"
#include "game/game_manager/screen_port.h"

namespace engine {
class Animator;
class BlurEffect;
class Button;
class GameObject;
class Image;
class UiText;
}  // namespace engine

namespace moonhop {

class GameManager;

/// Owns every screen, overlay, text, image, button and blur of the game scene and shows what
/// the game manager asks through its ScreenPort. One lives on the UI canvas of the game scene.
class ScreenDirector final : public engine::Component, public ScreenPort {
public:
    // ---- screens ----
    std::vector<engine::Ref<engine::GameObject>> toggleUI;  // screen roots by UIState value
    engine::Ref<engine::Animator> UIAnim;                   // the UI canvas's animator (its intro)
    engine::Ref<engine::BlurEffect> blur;                   // on the game camera
    engine::Ref<engine::BlurEffect> UIcamBlur;              // on the UI camera, while an overlay is up
    struct ProgressBars {
        engine::Ref<engine::Image> inPlay, gameOver;
    };
    ProgressBars progressBar;
    engine::Ref<engine::UiText> progressText, stageText, stageText_gameover;
    engine::Ref<engine::UiText> startingStageText;
    engine::Ref<engine::UiText> mainMenuStageText, coinText, jewelText;
    engine::Ref<engine::Image> mainMenuStageProgress;
    engine::Ref<engine::Button> pauseButton;
    std::vector<engine::Ref<engine::GameObject>> notifications;
    engine::Ref<engine::UiText> selectText;
    std::vector<engine::Ref<engine::UiText>> skinCountText;
    std::vector<engine::Ref<engine::Button>> languageButtons;  // by LANGUAGE_TYPE value
    engine::Ref<engine::GameObject> tutorialAnim;              // the tutorial's animated hand

    // ---- overlay ----
    engine::Ref<engine::GameObject> UICanvas_screenOverlay;
    /// By ScreenMessage value.
    std::array<engine::Ref<engine::GameObject>, 4> UICanvas_screenOverlayMessages;
    engine::Ref<engine::GameObject>& OverlayMessage(ScreenMessage message) {
        return UICanvas_screenOverlayMessages[static_cast<size_t>(message)];
    }
    engine::Ref<engine::GameObject> overlayCounterBox;
    engine::Ref<engine::UiText> coinText_overlay, jewelText_overlay;
    engine::Ref<engine::UiText> alertText;
    engine::Ref<engine::GameObject> alertCancelButtonText, alertCancelButtonImage;

    // ---- game over ----
    struct GameOverPanels {
        engine::Ref<engine::GameObject> revivePanel, continuePanel;
    };
    GameOverPanels gameoverUI;
    engine::Ref<engine::Button> reviveButton, continueButton;
    std::vector<engine::Ref<engine::Image>> gameoverImg;
    struct GameOverTexts {
        engine::Ref<engine::UiText> reviveText, continueText;
    };
    GameOverTexts gameoverTexts;

    /// Every reference above, named, so a scene that forgets one can be told which.
    std::vector<engine::SceneReference> SceneReferences() const;

    // ---- ScreenPort ----
    void ShowScreen(UIState previous, UIState next) override;
    void ShowCoinOffer(int coins, int jewels) override;
    void ShowGameOver(bool reviveOffered) override;
    void ShowScreenMessage(int idx, int coins, int jewels) override;
    void HideScreenMessage() override;
    void ShowAlert(bool limit, bool overCoinOffer) override;
    void HideAlert(bool overCoinOffer) override;
    void SetText(ScreenText text, const std::string& value) override;
    void SetFill(ScreenFill fill, float amount) override;
    void SetAlpha(ScreenFade fade, float alpha) override;
    void SetUsable(ScreenControl control, bool usable) override;
    void ShowBadges(bool affordable) override;
    void ShowLanguageChosen(int langIdx) override;
    void SetSkinSelectTextSize(float size) override;
    void ShowTutorialHand(bool shown) override;
    void DrawTutorialHand(bool drawn) override;
    void PlayIntro() override;

private:
    /// Shows the root of `state` and hides every other screen root.
    void ShowOnlyScreen(UIState state);
    engine::Ref<engine::UiText>* TextRef(ScreenText text);
};

/// The screen director the game manager drives, or null (a manager with no screens).
ScreenDirector* ScreensOf(const GameManager& gm);

}  // namespace moonhop
