// The progress as the game shows and saves it: the store keeps the values and the file; the
// manager adds what a change shows, sounds and counts.
#include <cstdint>
#include <string>

#include "engine/core/trace.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_support.h"
#include "progression/achievements/achievement_tracker.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "services/sound/sound_manager.h"
#include "services/sound/sound_type.h"
#include "services/utilities/utilities.h"

namespace moonhop {

namespace {
// Carries each change of coins, jewels or skins from the progress store to the counters, badges,
// sounds, achievements and save requests. The store is changed first and the number it returns is
// the one shown, so the screens don't keep a balance of their own. Loading ends in AfterLoad,
// which brings the screens up to date before it raises ProgressLoaded. Purchases in either
// currency share BuySkin, while a granted skin takes a shorter path without payment.
void ShowNumber(ScreenPort* screens, ScreenText text, int value) {
    if (screens) screens->SetText(text, std::to_string(value));
}
}  // namespace

// The other methods here save through this gate, so its two conditions hold for them as well. A
// refused call is dropped, not queued: nothing repeats it once the SDK is ready or the play test
// ends.
void GameManager::SavePlayerData() {
    auto* sdk = SDKManager_Zarvo::Instance();
    if (!sdk || !sdk->IsSDKInitialized) return;
    if (course.IsPlayTesting()) return;
    progress.RequestSave();
}

void GameManager::SavePlayerDataNow() {
    SavePlayerData();
    // Runs even when the call above was turned down, so a save requested earlier does not depend
    // on the conditions of this moment.
    progress.WritePendingSave();
}

void GameManager::OnSingletonDestroy() { progress.Close(); }

void GameManager::LoadPlayerData() {
    // The frog is dressed only when the load reports success; AfterLoad runs either way, so the
    // counters show whatever the store now holds.
    if (progress.LoadFromFile() && frog) frog->SetFrogSkin(progress.SkinIdx());
    AfterLoad();
}

void GameManager::LoadPlayerData(const std::optional<PlayerData>& loadedData, bool fileLocked) {
    if (progress.LoadFrom(loadedData, fileLocked) && frog) frog->SetFrogSkin(progress.SkinIdx());
    AfterLoad();
}

void GameManager::AfterLoad() {
    if (auto* glue = CrossPlatformManager::Instance()) glue->SetBannerAdSettings();
    RefreshCounters();
    if (screens) screens->SetText(ScreenText::STAGE, std::string(STAGE_NAME) + " " + std::to_string(CurrStage()));
    UpdateSkinCount();
    UpdateCurrStageProgress();
    UpdateNotification();
    // Raised last, so listeners find the counters, stage name, skin count and badges already
    // refreshed.
    ProgressLoaded.Raise();
}

void GameManager::RefreshCounters() {
    ShowNumber(screens, ScreenText::COINS, CurrCoin());
    ShowNumber(screens, ScreenText::JEWELS, CurrJewel());
}

// Go through this rather than AchievementTracker::Instance() when reporting progress, since it
// fills in missing ports first. It can still return null, which the callers test for.
AchievementTracker* GameManager::Achievements() {
    AchievementTracker* tracker = AchievementTracker::Instance();
    // A tracker made on first use has not been handed the game's ports yet.
    if (tracker && !tracker->ports) tracker->ports = Ports();
    return tracker;
}

// The single coin picked up in play: it updates the main counter alone and skips the badges and
// BalanceChanged, unlike the overload that takes a count.
void GameManager::GetCoin() {
    const int coins = progress.Credit(CurrencyType::COIN, 1);
    ShowNumber(screens, ScreenText::COINS, coins);
    if (auto* sound = SoundManager::Instance(); sound && sound->IsViberationOn()) Utilities::Vibrate(false);
    PlaySound(static_cast<int>(SoundType::COIN_0), static_cast<int>(SoundType::COIN_3));
    if (auto* glue = CrossPlatformManager::Instance()) glue->OpenSavedGame(false);
    if (auto* a = Achievements()) a->UpdateAchievement_CollectCurrency(CurrencyType::COIN, 1);
    engine::trace::Emit("coin", {{"total", coins}});
}

void GameManager::GetCoin(int coinCount) {
    const int coins = progress.Credit(CurrencyType::COIN, coinCount);
    ShowNumber(screens, ScreenText::COINS, coins);
    ShowNumber(screens, ScreenText::COINS_OVERLAY, coins);
    SavePlayerData();
    if (auto* sound = SoundManager::Instance(); sound && sound->IsViberationOn()) Utilities::Vibrate(false);
    PlaySound(static_cast<int>(SoundType::COIN_0), static_cast<int>(SoundType::COIN_3));
    if (auto* a = Achievements()) a->UpdateAchievement_CollectCurrency(CurrencyType::COIN, coinCount);
    OnBalanceChanged();
}

// Credits like GetCoin(int), but only the overlay's counter follows; the main coin counter keeps
// its old number until something else refreshes it. There is no sound or vibration either.
void GameManager::GetCoinWithoutUpdatingText(int coinCount) {
    ShowNumber(screens, ScreenText::COINS_OVERLAY, progress.Credit(CurrencyType::COIN, coinCount));
    SavePlayerData();
    if (auto* a = Achievements()) a->UpdateAchievement_CollectCurrency(CurrencyType::COIN, coinCount);
    OnBalanceChanged();
}

// As with the silent coin credit, only the overlay's counter changes here, not the main jewel
// counter.
void GameManager::GetJewel(int count) {
    ShowNumber(screens, ScreenText::JEWELS_OVERLAY, progress.Credit(CurrencyType::JEWEL, count));
    SavePlayerData();
    if (auto* a = Achievements()) a->UpdateAchievement_CollectCurrency(CurrencyType::JEWEL, count);
    OnBalanceChanged();
}

// A coin picked up on the course is not one of these: the badges and the shop's counters
// are brought up to date as their screens open.
void GameManager::OnBalanceChanged() {
    // Badges come first, so they are already current when the listeners of BalanceChanged run.
    UpdateNotification();
    BalanceChanged.Raise();
}

// Pays and hands over the skin in one go. The price is passed as a positive number and the
// currency alone decides which counter, achievement and event are used, whatever the skin's own
// data says.
void GameManager::BuySkin(const SkinData& skinData, int price, CurrencyType currency) {
    const bool jewels = currency == CurrencyType::JEWEL;
    // The price is widened to 64 bits before the sign is flipped, so the negation cannot overflow.
    // With 500 coins held, a price of 200 is credited as -200 and leaves 300.
    const int held = progress.Credit(currency, -int64_t{price});
    ShowNumber(screens, jewels ? ScreenText::JEWELS : ScreenText::COINS, held);
    progress.AddSkin(skinData);
    UpdateSkinCount();
    OnBalanceChanged();
    // Requested after both the payment and the new skin are in the store, so one save holds the
    // two together.
    SavePlayerData();
    if (auto* a = Achievements()) {
        a->UpdateAchievement_NewSkin(jewels ? AchievementTracker::NEW_SKIN_SPECIAL
                                            : AchievementTracker::NEW_SKIN_NORMAL);
        a->UpdateAchievement_SpendCurrency(currency, price);
    }
    SendEvent(jewels ? EventType_Zarvo::SPECIAL_SKIN_PURCHASE : EventType_Zarvo::NORMAL_SKIN_PURCHASE);
}

void GameManager::GetNewSkin(const SkinData& skinData, int price) { BuySkin(skinData, price, CurrencyType::COIN); }

void GameManager::GetNewSpecialSkin(const SkinData& skinData, int price) {
    BuySkin(skinData, price, CurrencyType::JEWEL);
}

void GameManager::GrantNewSkin(const SkinData& skinData) {
    progress.AddSkin(skinData);
    UpdateSkinCount();
    // No balance changed, so the badges are refreshed without raising BalanceChanged.
    UpdateNotification();
    SavePlayerData();
    if (auto* a = Achievements()) {
        // With no currency to go by, the kind of skin is taken from its custom trail.
        a->UpdateAchievement_NewSkin(skinData.hasCustomTrail ? AchievementTracker::NEW_SKIN_SPECIAL
                                                             : AchievementTracker::NEW_SKIN_NORMAL);
    }
}

void GameManager::SelectSkin(int newSkinIdx, const std::function<void()>& callback) {
    progress.WearSkin(newSkinIdx);
    if (frog) frog->SetFrogSkin(newSkinIdx);
    // Called last, so the callback already sees the new skin in the store and on the frog.
    if (callback) callback();
}

}  // namespace moonhop
