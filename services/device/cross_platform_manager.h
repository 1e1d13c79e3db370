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
    /// Set by the reward wheel while it spins; the back key is ignored meanwhile.
    bool isRoulettePlaying = false;

    /// Hands the progress bytes to the cloud saved game.
    void Save(const std::string& bytes) { lastCloudBytes = bytes; }
    void OpenSavedGame(bool /*forReading*/) {}
    /// Puts the standard banner ad at the bottom edge.
    void SetBannerAdSettings();
    const std::string& LastCloudBytes() const { return lastCloudBytes; }

    /// Start-up: hands over to the publisher bridge, which settles where progress comes from.
    void OnStart() override;

private:
    std::string lastCloudBytes;
};

}  // namespace moonhop
