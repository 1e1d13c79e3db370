#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/signal.h"

namespace moonhop {

enum class AdKind { Rewarded, Interstitial };
enum class BannerSize { Standard, Smart };
enum class BannerPosition { Top, Bottom };

/// Who asked for an ad, so a listener can tell its own ad from another's.
namespace placement {
inline constexpr std::string_view DEFAULT = "Default";
inline constexpr std::string_view REVIVE = "Revive";
inline constexpr std::string_view FREE_COINS = "FreeCoins";
}  // namespace placement

/// A kit that draws its ads in the game's own UI names the control that closes a finished
/// ad this way, so a player (the built-in one too) can find it.
inline constexpr const char* AD_CLOSE_CONTROL = "AdCloseButton";

/// What the kit reports about one ad.
struct AdEvent {
    AdKind kind = AdKind::Rewarded;
    std::string network;
    std::string placement;
};

/// One local notification as it was scheduled.
struct LocalNotification {
    std::string title, subTitle, message;
    /// Seconds from the moment it was scheduled.
    int delaySeconds = 0;
    int badge = 0;
    std::map<std::string, std::variant<std::string, int>> userInfo;
};

/// The mobile-services kit: rewarded, interstitial and banner ads and local notifications.
/// The ad network lives outside the game; a port installs its own kit, the app installs the
/// desktop one, tests install a fake. Every show ends in exactly one of completed, skipped
/// (rewarded only) or failed, raised on the main thread; the loads and shows below are
/// traced here, so every kit reports the same way.
class AdsKit {
public:
    virtual ~AdsKit() = default;

    bool IsInitialized() const { return initialized; }
    void Initialize() { initialized = true; }

    /// Starts loading an ad of this kind (a second request while one loads does nothing).
    void Load(AdKind kind);
    virtual bool IsLoaded(AdKind kind) const = 0;
    /// Shows the loaded ad of this kind full screen; its end comes back as an event.
    void Show(AdKind kind, std::string_view placement);
    /// An ad covers the screen.
    virtual bool IsShowing() const = 0;

    virtual void ShowBanner(BannerSize size, BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsBannerShown() const = 0;
    /// The banner's height in screen pixels (0 while none is shown).
    virtual float BannerHeightPixels() const = 0;

    // The notification module.
    virtual bool IsNotificationInitialized() const = 0;
    virtual void InitializeNotifications() = 0;
    virtual int BadgeNumber() const = 0;
    virtual void ScheduleNotification(const LocalNotification& notification) = 0;
    virtual void CancelPendingNotifications() = 0;
    virtual void ShowNativeAlert(const std::string& title, const std::string& message) = 0;

    /// The kit's events. Static, so listeners keep them when a kit is swapped.
    static inline engine::Signal<const AdEvent&> RewardedAdCompleted;
    static inline engine::Signal<const AdEvent&> RewardedAdSkipped;
    static inline engine::Signal<const AdEvent&> InterstitialAdCompleted;
    /// A show that did not open, or a load that found no ad while a show waited for it.
    static inline engine::Signal<const AdEvent&> AdFailed;
    /// A load that found no ad to fill it.
    static inline engine::Signal<AdKind> AdLoadFailed;

    /// The installed kit, or null: without one no ad ever loads.
    static AdsKit* Current();
    /// Installs `kit` (null removes it); returns the previous one.
    static AdsKit* Install(AdsKit* kit);

protected:
    virtual void DoLoad(AdKind kind) = 0;
    virtual void DoShow(AdKind kind, std::string_view placement) = 0;

    /// Implementations report through these: each traces the step and raises its event.
    void ReportLoaded(AdKind kind);
    void ReportNoFill(AdKind kind);
    void ReportCompleted(const AdEvent& event);
    void ReportSkipped(const AdEvent& event);
    void ReportFailed(const AdEvent& event);

private:
    bool initialized = false;
};

std::string_view AdKindName(AdKind kind);
/// Density-independent pixels to screen pixels at `dpi`.
float DpToPixels(float dp, float dpi);
/// The adaptive banner's height in dp on a screen of `dpi`.
float SmartBannerDp(float dpi);
inline constexpr float STANDARD_BANNER_DP = 50;

}  // namespace moonhop
