#pragma once
#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/signal.h"
#include "vocabulary/enums.h"
#include "vocabulary/skin_data.h"

namespace moonhop {

/// What the meta-game (shop, daily reward, wheel, ad offers) asks of the game: the player's
/// progress and the few screens it opens. The game manager is the one implementation;
/// progression never sees the game itself. The first one made is the one `Instance` returns,
/// until it goes.
class ProgressPort {
public:
    static ProgressPort* Instance() { return current; }

    /// Raised each time the player's progress has been loaded (file, cloud copy or defaults)
    /// and whenever a currency balance changes, for what shows or counts it.
    static inline engine::Signal<> ProgressLoaded;
    static inline engine::Signal<> BalanceChanged;

    /// The rewarded-ad offer's watch count and the stamp of its first watch, saved with the
    /// progress.
    int RewardedAdWatchCount = 0;
    int RewardedAdFirstWatchTime = 0;
    /// The effect clips, by SoundType.
    std::vector<engine::AudioClipPtr> soundEffects;

    /// False until the player's progress has been loaded: counts read before are not the player's.
    virtual bool HasLoadedProgress() const { return true; }
    virtual int CurrCoin() const = 0;
    virtual int CurrJewel() const = 0;
    virtual void GetCoinWithoutUpdatingText(int coinCount) = 0;
    virtual void GetJewel(int count) = 0;

    virtual int SkinIdx() const = 0;
    virtual const std::vector<SkinData>& CurrSkinData() const = 0;
    virtual bool IsInInventory(const SkinData& skinData) const = 0;
    virtual void SelectSkin(int newSkinIdx, const std::function<void()>& callback) = 0;
    virtual void UpdateSkinCount() = 0;
    virtual void GetNewSkin(const SkinData& skinData, int price) = 0;
    virtual void GetNewSpecialSkin(const SkinData& skinData, int price) = 0;
    virtual void GrantNewSkin(const SkinData& skinData) = 0;
    /// Hides the shop's badges (the next pick is out of reach).
    virtual void DeactivateAllNotifications() = 0;

    virtual int DailyRewardGrantedCount() const = 0;
    virtual void SetDailyRewardGrantedCount(int v) = 0;
    virtual int DailyRewardLastTime() const = 0;
    virtual void SetDailyRewardLastTime(int v) = 0;
    virtual void SavePlayerData() = 0;

    /// Plays one of the sound effects first..lastInclusive (by SoundType), picked at random.
    virtual void PlaySound(int first, int lastInclusive) = 0;
    virtual void ShowUI(UIState destState) = 0;
    virtual void ShowScreenMessage(ScreenMessage message) = 0;
    /// The alert that says the day's rewarded ads are used up; any other index shows an empty one.
    static constexpr int LIMIT_REWARDED_AD_ALERT = 3;
    virtual void ShowAlert(int idx) = 0;
    virtual void WatchAdAndGetCoin() = 0;
    virtual void SetGameoverUITransparent() = 0;

protected:
    ProgressPort() {
        if (!current) current = this;
    }
    ~ProgressPort() {
        if (current == this) current = nullptr;
    }
    ProgressPort(const ProgressPort&) = delete;
    ProgressPort& operator=(const ProgressPort&) = delete;

private:
    static inline ProgressPort* current = nullptr;
};

}  // namespace moonhop
