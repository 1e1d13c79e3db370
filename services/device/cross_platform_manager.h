#pragma once
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/singleton.h"
#include "engine/ui/canvas_touch_receiver.h"

namespace moonhop {

/// The device glue: cloud save transport, banner layout and app pause. For now it keeps
/// the flags other parts read and the last bytes handed to the cloud; the game service,
/// banner and back key come with the device glue itself.
class CrossPlatformManager : public engine::Singleton<CrossPlatformManager> {
public:
    /// Set by a revive at the death point; the stage end then shows no interstitial.
    bool bSkipAd = false;
    /// The app is just coming back from the background.
    bool IsApplicationPaused = false;
    /// Set by the camera when the screen is wider than the reference shape.
    bool bIsTablet = false;
    /// Set by the reward wheel while it spins; the back key is ignored meanwhile.
    bool isRoulettePlaying = false;

    /// The input blocker's full-screen panel and the UI canvas's touch receiver, set in the
    /// scene and handed to the publisher bridge, which drives the blocker.
    engine::Ref<engine::GameObject> blockingPanel;
    engine::Ref<engine::CanvasTouchReceiver> m_UIGraphicsRaycaster;

    /// What the app's comings and goings do to the game, filled in by the game scene (services
    /// know nothing of the game manager).
    struct GamePort {
        std::function<void()> savePlayerData;
        /// Shows the pause screen if a climb was under way.
        std::function<void()> pauseIfPlaying;
        /// The request for the time server's clock, started before the start-up load.
        std::function<engine::Routine()> requestServerTime;
    };
    GamePort port;

    /// Hands the progress bytes to the cloud saved game.
    void Save(const std::string& bytes) { lastCloudBytes = bytes; }
    /// Opens the cloud saved game. There are no saved games on this device yet, so a read falls
    /// back at once to the local progress and drops the input blocker, as a failed read does.
    void OpenSavedGame(bool isReading);
    /// Puts the standard banner ad at the bottom edge.
    void SetBannerAdSettings();
    const std::string& LastCloudBytes() const { return lastCloudBytes; }

    /// Start-up: hands over to the publisher bridge, which settles where progress comes from.
    void OnStart() override;
    /// Going to the background (or quitting) saves the progress, coins picked up in play
    /// included; coming back during play shows the pause screen.
    void OnAppPause(bool paused) override;

private:
    std::string lastCloudBytes;
};

}  // namespace moonhop
