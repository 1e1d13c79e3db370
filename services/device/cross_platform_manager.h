#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_reference.h"
#include "engine/core/singleton.h"
#include "engine/render/blur_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_touch_receiver.h"
#include "engine/ui/rect_transform.h"
#include "platform/game_service.h"
#include "vocabulary/enums.h"

namespace moonhop {

/// The device glue of the game scene: tells phones from tablets, starts the publisher bridge
/// and the server-time request, keeps a copy of the progress in the game service's cloud
/// saved game, lays the bottom UI out around the banner ad, maps the back key onto the
/// visible cancel or pause button, and pauses a climb when the app comes back.
class CrossPlatformManager : public engine::Singleton<CrossPlatformManager> {
public:
    static constexpr const char* SAVED_GAME_NAME = "My_Saved_Game";
    static constexpr const char* OVERLAY_CANVAS = "UICanvas_ScreenOverlay";
    /// A delayed cloud write gives up after this much real time.
    static constexpr float SAVE_WAIT_SECONDS = 5;
    static constexpr float BANNER_POLL_SECONDS = 0.2f;
    static constexpr float UI_REFERENCE_WIDTH = 1080, UI_REFERENCE_HEIGHT = 1920;

    /// Set by a revive at the death point; the stage end then shows no interstitial.
    bool bSkipAd = false;
    /// Set by the camera when the screen is wider than the reference shape.
    bool bIsTablet = false;
    /// Set by the reward wheel while it spins; the back key is ignored meanwhile.
    bool isRoulettePlaying = false;
    /// The app went to the background and has not come back yet.
    bool IsApplicationPaused() const { return bApplicationPaused; }

    /// The input blocker's full-screen panel and the UI canvas's touch receiver, set in the
    /// scene and handed to the publisher bridge, which drives the blocker.
    engine::Ref<engine::GameObject> blockingPanel;
    engine::Ref<engine::CanvasTouchReceiver> m_UIGraphicsRaycaster;
    /// A button the back key may press, with the name the scene knows it by.
    struct BackKeyButton {
        std::string name;
        engine::Ref<engine::Button> button;
    };
    /// Every button that closes a screen or pauses the game; the back key presses one.
    std::vector<BackKeyButton> cancelOrPauseButtons;
    /// While either animates, the back key waits.
    std::array<engine::Ref<engine::BlurEffect>, 2> m_Blurs;
    /// The strip that keeps the bottom of the UI for the banner.
    engine::Ref<engine::RectTransform> bannerPanel;
    /// The bottom row lifted above the banner: 0-3 always, 4 on only on tablets; and what
    /// sits on top of bottom element 0 (achievements) and 1 (missions).
    std::vector<engine::Ref<engine::RectTransform>> bottomUIs, achievementsUIs, missionUIs;
    /// Moved for a tablet's shape: the titles of the options, language and credits cards, the
    /// shop's title and collection bar, and the name of the skin the shop shows.
    engine::Ref<engine::RectTransform> optionCategoryName, shopCategoryName, skinCategoryName, skinProgressBar,
        languageCategoryName, creditCategoryName;
    /// The names of the references above the scene left empty, a list's by its entry (the
    /// second blur is optional: not every scene has a UI camera to blur).
    std::vector<std::string> UnsetReferences() const;

    /// What the glue does to the game, filled in by the game scene (services know nothing of
    /// the game manager).
    struct GamePort {
        std::function<void()> savePlayerData;
        /// Shows the pause screen if a climb is under way outside the first-jump tutorial.
        std::function<void()> pauseIfPlaying;
        /// Start-up settles on the cloud copy (or on the local file where it holds more);
        /// false when the bytes are no progress record.
        std::function<bool(const std::string& bytes)> loadCloudProgress;
        std::function<bool()> isAlertDisplayed;
        std::function<void()> hideAlert;
        /// The first-jump tutorial holds the game.
        std::function<bool()> isTutorialHolding;
        /// The player idles on the main menu (default player state).
        std::function<bool()> isOnMainMenu;
        std::function<void()> showQuitPrompt;
        /// The request for the time server's clock, started before the start-up load.
        std::function<engine::Routine()> requestServerTime;
        /// Every hook above, named, so a scene that forgets one can be told which.
        std::vector<engine::SceneReference> Hooks() const {
            return {{"savePlayerData", engine::IsSet(savePlayerData)},
                    {"pauseIfPlaying", engine::IsSet(pauseIfPlaying)},
                    {"loadCloudProgress", engine::IsSet(loadCloudProgress)},
                    {"isAlertDisplayed", engine::IsSet(isAlertDisplayed)},
                    {"hideAlert", engine::IsSet(hideAlert)},
                    {"isTutorialHolding", engine::IsSet(isTutorialHolding)},
                    {"isOnMainMenu", engine::IsSet(isOnMainMenu)},
                    {"showQuitPrompt", engine::IsSet(showQuitPrompt)},
                    {"requestServerTime", engine::IsSet(requestServerTime)}};
        }
    };
    GamePort port;

    DeviceType GetDeviceType() const { return deviceType; }
    /// Phone or tablet from the screen's pixels and density.
    static DeviceType MeasureDeviceType(float widthPixels, float heightPixels, float dpi);

    /// Shows the banner and, once the ad kit has it up, lays the bottom UI out around it.
    void SetBannerAdSettings();
    void ModifyBottomUIsPosition(bool isBannerOn, float bottomMargin);

    /// Opens the cloud saved game for reading (start-up) or for writing (on every coin, so the
    /// next save can go at once); cheap when it is already open.
    void OpenSavedGame(bool isReading);
    /// Hands the progress bytes to the cloud: now when a saved game is open for writing,
    /// otherwise as soon as one opens within 5 s. Nothing before this launch's cloud read
    /// has succeeded.
    void Save(const std::string& data);
    void QuitApp();

    bool IsSavable() const { return isSavable; }
    /// The bytes a delayed write waits to put in the cloud, if one is under way.
    const std::optional<std::string>& PendingWrite() const { return pendingWrite; }

    void OnStart() override;
    void OnUpdate() override;
    /// Going to the background (or quitting) saves the progress, coins picked up in play
    /// included; coming back during play shows the pause screen.
    void OnAppPause(bool paused) override;

private:
    static GameService* SignedInService();
    void ApplyTabletLayout();
    engine::Routine WaitForBannerHeight();
    void OnBackKey();
    void PressCancelOrPause();
    void OnSavedGameOpenedForReading(SavedGameStatus status, const SavedGameHandle& game);
    void OnSavedGameRead(SavedGameStatus status, const std::string& bytes);
    void OnSavedGameOpenedForWriting(SavedGameStatus status, const SavedGameHandle& game);
    void ReadFailed(const char* why);
    void Write(const std::string& data);
    bool WritePending();
    engine::Routine DelayedWrite();

    DeviceType deviceType = DeviceType::NONE;
    bool bApplicationPaused = false;
    std::optional<SavedGameHandle> mySavedGame;
    bool isSavable = false;
    bool openForWritingPending = false;
    /// This launch has read the cloud copy (none, or one now in play).
    bool cloudCopyKnown = false;
    std::optional<engine::RoutineHandle> delayedWrite;
    std::optional<std::string> pendingWrite;
};

}  // namespace moonhop
