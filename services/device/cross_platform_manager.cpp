#include "services/device/cross_platform_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/net/reachability.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/back_closable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/device_screen.h"
#include "platform/ads_kit.h"
#include "services/ads/external_functions.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "services/sdk/startup_trace.h"

namespace moonhop {

namespace {
constexpr float TABLET_DIAGONAL_INCHES = 6.5f;
// Space in canvas units between the banner's top edge and the bottom row.
constexpr float BOTTOM_GAP = 30;
// Anchored y without a banner: the first for bottom elements 0-3, the second for the tablet-only
// ones from index 4 on.
constexpr float BANNER_OFF_Y = 220, TABLET_EXTRA_OFF_Y = -652;
constexpr int TARGET_FRAME_RATE = 60;  // the desktop window; phones keep to their own display

// Counts a missing bridge as not started, so the back key stays ignored and a pause saves nothing
// until the bridge reports itself initialized.
bool StartupOver() {
    auto* sdk = SDKManager_Zarvo::Instance();
    return sdk && sdk->IsSDKInitialized;
}

void SetY(engine::RectTransform& rect, float y) { rect.SetAnchoredPosition({rect.AnchoredPosition().x, y}); }

/// Stacks each of `stack` on top of `base`.
void StackOn(const engine::RectTransform* base, const std::vector<engine::Ref<engine::RectTransform>>& stack) {
    if (!base) return;
    for (const auto& ref : stack) {
        if (auto* rect = ref.Get()) {
            // Adds half of each height because the positions are taken as centres: a base at y
            // 200, 100 high, puts an element 60 high at 200 + 50 + 30 = 280. Every element is
            // measured from the base, not from the one before it.
            SetY(*rect, base->AnchoredPosition().y + base->SizeDelta().y * 0.5f + rect->SizeDelta().y * 0.5f);
        }
    }
}
}  // namespace

DeviceType CrossPlatformManager::MeasureDeviceType(float widthPixels, float heightPixels, float dpi) {
    // Unusable metrics fall back to PHONE, which also keeps a zero density out of the division
    // below.
    if (dpi <= 0 || widthPixels <= 0 || heightPixels <= 0) return DeviceType::PHONE;
    const float longSide = std::max(widthPixels, heightPixels), shortSide = std::min(widthPixels, heightPixels);
    const float diagonal = std::hypot(widthPixels / dpi, heightPixels / dpi);
    // Integer division drops the fraction, so this asks whether the long side is under twice the
    // short one. 2048 x 1536 at 264 dpi gives 2560 / 264 = 9.7 inches and aspect 1, a tablet; 2400
    // x 1080 gives aspect 2 and is a phone at whatever density.
    const int aspect = static_cast<int>(longSide) / static_cast<int>(shortSide);
    return diagonal > TABLET_DIAGONAL_INCHES && aspect < 2 ? DeviceType::TABLET : DeviceType::PHONE;
}

void CrossPlatformManager::OnStart() {
    engine::ScreenMetrics screen = engine::DeviceScreen::Metrics();
    deviceType = MeasureDeviceType(screen.pixels.x, screen.pixels.y, screen.dpi);
    engine::trace::Emit("device", {{"type", deviceType == DeviceType::TABLET ? "tablet" : "phone"}});
    if (deviceType == DeviceType::TABLET) ApplyTabletLayout();
    const bool online = engine::Reachability::IsReachable();
    // A revive is offered only with an ad ready: the first one loads at start.
    if (auto* ads = ExternalFunctions::Instance(); ads && online) ads->LoadRewardedAd();
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    // Held until start-up has decided where the progress comes from.
    if (online) {
        if (auto* panel = blockingPanel.Get()) panel->SetActive(true);
    }
    // Asked before the start-up load, so the daily reward it opens mostly finds the time there.
    if (port.requestServerTime) StartRoutine(port.requestServerTime());
    // Comes last, so the blocker is already up and the server time already requested when the
    // bridge begins its work.
    if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->Initialize();
}

namespace {
using TabletRect = engine::Ref<engine::RectTransform> CrossPlatformManager::*;
/// Seen from further off than a phone, a heading on a tablet sits nearer what it names, as far as its card allows.
/// Card titles are placed from the card's centre, the shop's header from the screen's top edge.
constexpr std::pair<TabletRect, engine::Vec2> TABLET_PLACES[] = {
    {&CrossPlatformManager::optionCategoryName, {0, 680}},  // the sound row leaves little room
    {&CrossPlatformManager::languageCategoryName, {0, 600}},
    {&CrossPlatformManager::creditCategoryName, {0, 295}},
    {&CrossPlatformManager::shopCategoryName, {0, -56}},
    {&CrossPlatformManager::skinProgressBar, {0, -212}},  // the balance leaves little room
    {&CrossPlatformManager::skinCategoryName, {0, -85}},  // up, under the skin it names
};
}  // namespace

void CrossPlatformManager::ApplyTabletLayout() {
    for (const auto& [field, place] : TABLET_PLACES) {
        if (auto* rect = (this->*field).Get()) rect->SetAnchoredPosition(place);
    }
}

std::vector<std::string> CrossPlatformManager::UnsetReferences() const {
    std::vector<std::string> unset;
    auto check = [&unset](std::string name, bool isSet) {
        if (!isSet) unset.push_back(std::move(name));
    };
    auto checkList = [&check](const char* name, const std::vector<engine::Ref<engine::RectTransform>>& list) {
        check(name, !list.empty());
        for (size_t i = 0; i < list.size(); ++i) check(name + ("[" + std::to_string(i) + "]"), list[i].Get());
    };
    check("blockingPanel", blockingPanel.Get());
    check("m_UIGraphicsRaycaster", m_UIGraphicsRaycaster.Get());
    check("cancelOrPauseButtons", !cancelOrPauseButtons.empty());
    for (const auto& [name, button] : cancelOrPauseButtons) check("cancelOrPauseButtons: " + name, button.Get());
    check("m_Blurs[0]", m_Blurs[0].Get());
    check("bannerPanel", bannerPanel.Get());
    checkList("bottomUIs", bottomUIs);
    checkList("achievementsUIs", achievementsUIs);
    checkList("missionUIs", missionUIs);
    check("optionCategoryName", optionCategoryName.Get());
    check("shopCategoryName", shopCategoryName.Get());
    check("skinCategoryName", skinCategoryName.Get());
    check("skinProgressBar", skinProgressBar.Get());
    check("languageCategoryName", languageCategoryName.Get());
    check("creditCategoryName", creditCategoryName.Get());
    return unset;
}

// ---- banner ----

void CrossPlatformManager::SetBannerAdSettings() {
    if (auto* ads = ExternalFunctions::Instance()) ads->ShowBanner(BannerSize::Standard, BannerPosition::Bottom);
    if (auto* panel = bannerPanel.Get()) panel->Object().SetActive(true);
    // The panel shows at once, but the row can move only when the banner's real height is known,
    // so a routine waits for it.
    StartRoutine(WaitForBannerHeight());
}

engine::Routine CrossPlatformManager::WaitForBannerHeight() {
    for (;;) {
        // Fetched anew on each round, since the kit may not exist yet when the wait begins.
        AdsKit* kit = AdsKit::Current();
        if (kit && kit->IsBannerShown()) break;
        co_await engine::WaitRealSeconds(BANNER_POLL_SECONDS);
    }
    engine::ScreenMetrics screen = engine::DeviceScreen::Metrics();
    if (screen.pixels.x <= 0) co_return;
    // Turns screen pixels into canvas units by the width ratio: on a screen 1440 wide with a safe
    // area of 40 and a banner of 160 pixels, 1080 / 1440 * 200 = 150.
    const float bottomMargin =
        UI_REFERENCE_WIDTH / screen.pixels.x * (screen.safeArea.bottom + AdsKit::Current()->BannerHeightPixels());
    ModifyBottomUIsPosition(true, bottomMargin);
    engine::trace::Emit("banner_layout", {{"margin", bottomMargin}});
}

// Places the bottom row for a banner of the given margin, or back at the fixed heights;
// bottomMargin is not used when the banner is off.
void CrossPlatformManager::ModifyBottomUIsPosition(bool isBannerOn, float bottomMargin) {
    const float heightScale = engine::DeviceScreen::Pixels().y / UI_REFERENCE_HEIGHT;
    const bool tablet = deviceType == DeviceType::TABLET;
    for (size_t i = 0; i < bottomUIs.size(); ++i) {
        auto* rect = bottomUIs[i].Get();
        if (!rect || (i >= 4 && !tablet)) continue;
        if (isBannerOn) {
            // With a margin of 150 on a screen 1920 pixels high, an element 100 high lands at 150
            // + 30 + 50 = 230. Elements 0-3 take this as their position, while the later ones add
            // it to the y they have now.
            float y = bottomMargin + BOTTOM_GAP + heightScale * (rect->SizeDelta().y * 0.5f);
            SetY(*rect, i < 4 ? y : y + rect->AnchoredPosition().y);
        } else {
            SetY(*rect, i < 4 ? BANNER_OFF_Y : TABLET_EXTRA_OFF_Y);
        }
    }
    // Must follow the loop, because the stacks are placed from the new positions of elements 0 and
    // 1.
    StackOn(bottomUIs.size() > 0 ? bottomUIs[0].Get() : nullptr, achievementsUIs);
    StackOn(bottomUIs.size() > 1 ? bottomUIs[1].Get() : nullptr, missionUIs);
}

// ---- back key ----

void CrossPlatformManager::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::Back)) OnBackKey();
}

void CrossPlatformManager::OnBackKey() {
    const char* ignored = nullptr;
    for (const auto& blur : m_Blurs) {
        if (blur && blur->IsAnimating()) ignored = "blur";
    }
    if (port.isTutorialHolding && port.isTutorialHolding()) ignored = "tutorial";
    if (auto* panel = blockingPanel.Get(); panel && panel->ActiveSelf()) ignored = "blocked";
    if (isRoulettePlaying) ignored = "roulette";
    if (!StartupOver()) ignored = "starting";
    if (ignored) {
        engine::trace::Emit("back", {{"did", "nothing"}, {"why", ignored}});
        return;
    }
    if (port.isAlertDisplayed && port.isAlertDisplayed()) {
        if (port.hideAlert) port.hideAlert();
        engine::trace::Emit("back", {{"did", "hide_alert"}});
    } else if (engine::BackClosable* top = engine::BackClosable::TopMost()) {
        // A screen or popup over the rest goes first: under it the quit prompt would open unseen.
        engine::trace::Emit("back", {{"did", "close"}, {"what", top->Object().Name()}});
        top->Close();
    } else if (port.isOnMainMenu && port.isOnMainMenu()) {
        if (port.showQuitPrompt) port.showQuitPrompt();
        engine::trace::Emit("back", {{"did", "quit_prompt"}});
    } else {
        PressCancelOrPause();
    }
}

void CrossPlatformManager::PressCancelOrPause() {
    engine::Button* chosen = nullptr;
    for (const auto& entry : cancelOrPauseButtons) {
        engine::Button* button = entry.button.Get();
        if (!button || !button->Object().ActiveInHierarchy()) continue;
        if (!chosen) chosen = button;
        auto* canvas = button->Object().GetComponentInParent<engine::Canvas>();
        if (canvas && canvas->Object().Name() == OVERLAY_CANVAS) {
            chosen = button;
            break;
        }
    }
    if (!chosen) {
        engine::trace::Emit("back", {{"did", "nothing"}, {"why", "no_button"}});
        return;
    }
    engine::trace::Emit("back", {{"did", "press"}, {"button", chosen->Object().Name()}});
    chosen->Press();
}

void CrossPlatformManager::QuitApp() {
    engine::trace::Emit("app", {{"value", "quit_app"}});
    if (engine::Engine::HasCurrent()) engine::Engine::Current().RequestQuit();
}

// ---- app pause ----

void CrossPlatformManager::OnAppPause(bool paused) {
    if (paused) {
        bApplicationPaused = true;
        // Settings that wait for their next write (a mission's count) go now: the app may not
        // come back.
        engine::Prefs::Save();
        if (StartupOver() && port.savePlayerData) {
            port.savePlayerData();
            engine::trace::Emit("app", {{"value", "saved"}});
        }
        return;
    }
    if (!bApplicationPaused) return;
    if (port.pauseIfPlaying) port.pauseIfPlaying();
    bApplicationPaused = false;
}

// ---- cloud saved game ----

GameService* CrossPlatformManager::SignedInService() {
    // Asked again at each step rather than kept, because the player may sign out between a request
    // and its callback.
    GameService* service = GameService::Current();
    return service && service->IsSignedIn() ? service : nullptr;
}

void CrossPlatformManager::OpenSavedGame(bool isReading) {
    GameService* service = SignedInService();
    if (!service || !service->SavedGamesAvailable()) {
        // Start-up must still settle on some progress and let the player in.
        if (isReading) ReadFailed("unavailable");
        return;
    }
    // A game left open by the read is accepted for writing without a new request. No callback
    // follows in that case, so bytes already parked are written by DelayedWrite on a later frame.
    if (mySavedGame && mySavedGame->isOpen && !isReading) {
        isSavable = true;
        return;
    }
    if (!isReading) {
        // Every coin asks; one open under way is enough.
        if (openForWritingPending) return;
        // Set before the request goes out: a callback arriving within the call clears it, and
        // setting it afterwards would block later opens for writing.
        openForWritingPending = true;
    }
    engine::trace::Emit("cloud", {{"step", "open"}, {"for", isReading ? "read" : "write"}});
    // The answer may come after this object is gone; the handle is checked in the callback before
    // use.
    engine::Ref<CrossPlatformManager> self(this);
    service->OpenSavedGame(SAVED_GAME_NAME, [self, isReading](SavedGameStatus status, const SavedGameHandle& game) {
        if (auto* glue = self.Get()) {
            if (isReading) {
                glue->OnSavedGameOpenedForReading(status, game);
            } else {
                glue->OnSavedGameOpenedForWriting(status, game);
            }
        }
    });
}

// Common end of every failed read: local progress is loaded and input released. cloudCopyKnown is
// not set here, so without an earlier successful read Save keeps sending nothing.
void CrossPlatformManager::ReadFailed(const char* why) {
    engine::trace::Emit("cloud", {{"step", "read"}, {"error", why}});
    if (auto* sdk = SDKManager_Zarvo::Instance()) {
        sdk->LoadLocalProgress(false);
        sdk->BlockUserInput(false);
    }
}

void CrossPlatformManager::OnSavedGameOpenedForReading(SavedGameStatus status, const SavedGameHandle& game) {
    if (status != SavedGameStatus::Success) return ReadFailed("open");
    mySavedGame = game;
    if (!game.isOpen) return ReadFailed("not_open");
    GameService* service = SignedInService();
    if (!service) return ReadFailed("signed_out");
    engine::Ref<CrossPlatformManager> self(this);
    service->ReadSavedGame(game, [self](SavedGameStatus readStatus, const std::string& bytes) {
        if (auto* glue = self.Get()) glue->OnSavedGameRead(readStatus, bytes);
    });
}

void CrossPlatformManager::OnSavedGameRead(SavedGameStatus status, const std::string& bytes) {
    if (status != SavedGameStatus::Success) return ReadFailed(status == SavedGameStatus::Damaged ? "damaged" : "read");
    engine::trace::Emit("cloud", {{"step", "read"}, {"bytes", bytes.size()}});
    auto* sdk = SDKManager_Zarvo::Instance();
    if (!sdk) return;
    // A saved game without content is still a successful read: there is nothing to overwrite, so
    // local progress is used and cloud writes are allowed.
    if (bytes.empty()) {
        cloudCopyKnown = true;
        sdk->LoadLocalProgress(true);
    } else {
        cloudCopyKnown = true;  // the local file may win and be saved to the cloud at once
        if (!port.loadCloudProgress || !port.loadCloudProgress(bytes)) {
            cloudCopyKnown = false;
            return ReadFailed("not_progress");
        }
        TraceStartup("progress_loaded");
        if (sdk->port.showDailyReward) sdk->port.showDailyReward();
    }
    // The blocker sits over every canvas, the daily reward's too: it goes now.
    sdk->BlockUserInput(false);
}

void CrossPlatformManager::OnSavedGameOpenedForWriting(SavedGameStatus status, const SavedGameHandle& game) {
    // Cleared first, because WritePending below leads through Write to another
    // OpenSavedGame(false), which would return early while the flag is set.
    openForWritingPending = false;
    if (status == SavedGameStatus::Success && game.isOpen) {
        mySavedGame = game;
        isSavable = true;
        WritePending();  // at once: on quitting there may be no frame left to wait for
    } else {
        // Parked bytes stay where they are: another open may still succeed before DelayedWrite
        // reaches its deadline.
        isSavable = false;
    }
}

void CrossPlatformManager::Save(const std::string& data) {
    GameService* service = SignedInService();
    // Until this launch has seen the cloud copy, a write could put first-run progress over
    // another device's; the local file holds everything meanwhile.
    if (!service || !cloudCopyKnown) return;
    if (mySavedGame && mySavedGame->isOpen && isSavable) {
        Write(data);
        return;
    }
    if (!service->SavedGamesAvailable()) return;
    // One delayed write at a time, with the newest bytes.
    if (delayedWrite) StopRoutine(*delayedWrite);
    pendingWrite = data;
    delayedWrite = StartRoutine(DelayedWrite());
    // Comes after the bytes are parked, since the open callback writes whatever pendingWrite holds
    // at that moment.
    OpenSavedGame(false);
}

void CrossPlatformManager::Write(const std::string& data) {
    GameService* service = SignedInService();
    if (!service || !mySavedGame) return;
    engine::trace::Emit("cloud", {{"step", "write"}, {"bytes", data.size()}});
    service->CommitSavedGame(*mySavedGame, data, nullptr);
    // Marked closed by hand, otherwise the OpenSavedGame(false) below would take the used handle
    // as still open and make no request.
    mySavedGame->isOpen = false;
    if (delayedWrite) StopRoutine(*delayedWrite);
    delayedWrite.reset();
    // Emptied before the reopening, so its callback finds nothing parked and does not commit the
    // same bytes twice.
    pendingWrite.reset();
    isSavable = false;
    // A commit closes the saved game; opened again at once, the next save (the one on quitting
    // among them) can go without waiting.
    OpenSavedGame(false);
}

bool CrossPlatformManager::WritePending() {
    if (!pendingWrite || !mySavedGame || !mySavedGame->isOpen || !isSavable) return false;
    // Moved into a local because Write resets pendingWrite while it still holds a reference to its
    // argument.
    std::string data = std::move(*pendingWrite);
    Write(data);
    return true;
}

engine::Routine CrossPlatformManager::DelayedWrite() {
    // Real time: in the background (where a quit's save waits too) game time stands still.
    const double until = engine::Time::RealNow() + SAVE_WAIT_SECONDS;
    for (;;) {
        co_await engine::NextFrame();
        if (engine::Time::RealNow() >= until) break;
        if (pendingWrite && mySavedGame && mySavedGame->isOpen && isSavable) {
            delayedWrite.reset();  // the write must not stop the routine it runs in
            WritePending();
            co_return;
        }
    }
    engine::trace::Emit("cloud", {{"step", "write"}, {"dropped", pendingWrite ? pendingWrite->size() : 0}});
    delayedWrite.reset();
    pendingWrite.reset();
    isSavable = false;
}

}  // namespace moonhop
