#pragma once
#include <string>
#include <vector>

#include "platform/ads_kit.h"

namespace moonhop {

/// An ads kit for tests, driven on command: ads fill (or not) when the test says, and an ad
/// on screen ends the way the test says. It installs itself for its lifetime.
class FakeAdsKit : public AdsKit {
public:
    FakeAdsKit() : previous(Install(this)) {}
    ~FakeAdsKit() override { Install(previous); }
    FakeAdsKit(const FakeAdsKit&) = delete;
    FakeAdsKit& operator=(const FakeAdsKit&) = delete;

    // ---- the test's commands ----
    /// The pending load of this kind finds an ad (or, with `filled` false, none).
    void Fill(AdKind kind, bool filled = true) {
        loading[Index(kind)] = false;
        if (!filled) {
            ReportNoFill(kind);
            return;
        }
        loaded[Index(kind)] = true;
        ReportLoaded(kind);
    }
    /// Every later load fills at once.
    bool fillOnLoad = false;
    /// The next show does not open.
    bool failNextShow = false;
    void Complete() { End(&FakeAdsKit::ReportCompleted); }
    void Skip() { End(&FakeAdsKit::ReportSkipped); }
    void Fail() { End(&FakeAdsKit::ReportFailed); }

    // ---- what the game asked for ----
    std::vector<AdEvent> shows;
    int loads[2] = {0, 0};
    std::vector<LocalNotification> scheduled;
    std::vector<std::string> alerts;
    BannerSize bannerSize = BannerSize::Standard;
    BannerPosition bannerPosition = BannerPosition::Bottom;

    bool IsLoaded(AdKind kind) const override { return loaded[Index(kind)]; }
    bool IsShowing() const override { return showing; }
    void ShowBanner(BannerSize size, BannerPosition position) override {
        bannerSize = size;
        bannerPosition = position;
        banner = true;
    }
    void HideBanner() override { banner = false; }
    void DestroyBanner() override { banner = false; }
    bool IsBannerShown() const override { return banner; }
    float BannerHeightPixels() const override { return banner ? 50 : 0; }
    bool IsNotificationInitialized() const override { return notifications; }
    void InitializeNotifications() override { notifications = true; }
    int BadgeNumber() const override { return static_cast<int>(scheduled.size()); }
    void ScheduleNotification(const LocalNotification& n) override { scheduled.push_back(n); }
    void CancelPendingNotifications() override { scheduled.clear(); }
    void ShowNativeAlert(const std::string& title, const std::string& message) override {
        alerts.push_back(title + ": " + message);
    }

protected:
    void DoLoad(AdKind kind) override {
        loads[Index(kind)] += 1;
        if (loaded[Index(kind)]) return;
        loading[Index(kind)] = true;
        if (fillOnLoad) Fill(kind);
    }
    void DoShow(AdKind kind, std::string_view where) override {
        AdEvent event{kind, "fake", std::string(where)};
        shows.push_back(event);
        loaded[Index(kind)] = false;
        if (failNextShow) {
            failNextShow = false;
            ReportFailed(event);
            return;
        }
        current = event;
        showing = true;
    }

private:
    static size_t Index(AdKind kind) { return kind == AdKind::Rewarded ? 0 : 1; }
    void End(void (AdsKit::*report)(const AdEvent&)) {
        if (!showing) return;
        showing = false;
        (this->*report)(current);
    }

    AdsKit* previous;
    bool loaded[2] = {false, false};
    bool loading[2] = {false, false};
    bool showing = false;
    bool banner = false;
    bool notifications = false;
    AdEvent current;
};

}  // namespace moonhop
