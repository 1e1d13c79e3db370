#pragma once
#include <string>

#include "engine/core/singleton.h"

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

    /// Hands the progress bytes to the cloud saved game.
    void Save(const std::string& bytes) { lastCloudBytes = bytes; }
    void OpenSavedGame(bool /*forReading*/) {}
    void SetBannerAdSettings() {}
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
