#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/handle.h"
#include "platform/ads_kit.h"

namespace moonhop {

class DesktopAdScreen;

/// How the desktop ad network behaves; a tester changes it in "ads.json" in the data
/// folder or by flags.
struct DesktopAdsSettings {
    double loadDelay = 1.0;  // seconds from a load request to its answer
    double fillRate = 1.0;   // the share of loads that find an ad
    double failRate = 0.0;   // the share of shows that do not open
    double adLength = 5.0;   // seconds an ad runs before it may be closed (rewarded: earns its reward)

    /// Reads "ads.json" (keys as above; delays and lengths up to MAX_TESTER_SECONDS, rates from 0
    /// to 1); a missing file gives the defaults, a bad one the defaults and a message in `error`.
    static DesktopAdsSettings Load(const std::filesystem::path& file, std::string* error);
    /// The settings a parsed file holds; on a bad value the defaults and the reason in `problem`.
    static DesktopAdsSettings FromJson(const nlohmann::json& json, std::string* problem);
};

/// The ad network of a desktop build: ads "load" after a short delay, then show a house ad
/// for the game itself on a screen above everything, with a countdown and a close control.
/// A rewarded ad completes when watched to the end and is skipped when closed early; an
/// interstitial closes once its countdown is over. Everything runs on the engine's frame
/// clock, so a headless run at fixed frames plays the same ads every time.
class DesktopAdsKit : public AdsKit {
public:
    explicit DesktopAdsKit(DesktopAdsSettings settings);
    ~DesktopAdsKit() override;
    DesktopAdsKit(const DesktopAdsKit&) = delete;
    DesktopAdsKit& operator=(const DesktopAdsKit&) = delete;

    bool IsLoaded(AdKind kind) const override { return slots[Index(kind)].loaded; }
    bool IsShowing() const override { return showing.has_value(); }
    void ShowBanner(BannerSize size, BannerPosition position) override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsBannerShown() const override;
    float BannerHeightPixels() const override;

    bool IsNotificationInitialized() const override { return notificationsReady; }
    void InitializeNotifications() override { notificationsReady = true; }
    int BadgeNumber() const override { return static_cast<int>(pending.size()); }
    void ScheduleNotification(const LocalNotification& notification) override;
    void CancelPendingNotifications() override;
    void ShowNativeAlert(const std::string& title, const std::string& message) override;
    /// Scheduled and not cancelled, in order.
    const std::vector<LocalNotification>& PendingNotifications() const { return pending; }

    /// The screen's close control was pressed.
    void OnCloseRequested();

protected:
    void DoLoad(AdKind kind) override;
    void DoShow(AdKind kind, std::string_view placement) override;

private:
    struct Slot {
        bool loading = false;
        bool loaded = false;
        double wait = 0;
    };
    static size_t Index(AdKind kind) { return kind == AdKind::Rewarded ? 0 : 1; }
    static constexpr const char* NETWORK = "desktop";
    bool Roll(double rate) const;
    static float BannerHeightPixelsFor(BannerSize size);
    void Tick();
    DesktopAdScreen& Screen();

    DesktopAdsSettings settings;
    Slot slots[2];
    std::optional<AdEvent> showing;
    std::optional<AdEvent> failing;  // a show that will not open, reported on the next frame
    double remaining = 0;
    BannerSize bannerSize = BannerSize::Standard;
    engine::Ref<DesktopAdScreen> screen;
    bool notificationsReady = false;
    std::vector<LocalNotification> pending;
    int hook = -1;
};

}  // namespace moonhop
