#pragma once
#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/signal.h"
#include "vocabulary/enums.h"
#include "vocabulary/skin_data.h"

namespace moonhop {

// What the meta-game (shop, daily reward, wheel, ad offers, missions, achievements) asks of the
// game, one port per role. The game manager implements them all; progression never sees the
// game itself, and each component is handed the ports it uses by the scene that builds it.

/// The player's coins and jewels, and saving them.
class WalletPort {
public:
    /// Raised each time the player's progress has been loaded (file, cloud copy or defaults)
    /// and whenever a currency balance changes, for what shows or counts it.
    static inline engine::Signal<> ProgressLoaded;
    static inline engine::Signal<> BalanceChanged;
    /// False until the player's progress has been loaded: counts read before are not the player's.
    virtual bool HasLoadedProgress() const = 0;
    virtual int CurrCoin() const = 0;
    virtual int CurrJewel() const = 0;
    virtual void GetCoinWithoutUpdatingText(int coinCount) = 0;
    virtual void GetJewel(int count) = 0;
    virtual void SavePlayerData() = 0;

protected:
    ~WalletPort() = default;
};

/// The skins the player owns and wears.
class SkinsPort {
public:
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

protected:
    ~SkinsPort() = default;
};

/// The seven-day reward's stored count and stamp.
class DailyRewardPort {
public:
    virtual int DailyRewardGrantedCount() const = 0;
    virtual void SetDailyRewardGrantedCount(int v) = 0;
    virtual int DailyRewardLastTime() const = 0;
    virtual void SetDailyRewardLastTime(int v) = 0;
    virtual void SavePlayerData() = 0;

protected:
    ~DailyRewardPort() = default;
};

/// The rewarded-ad offer's watch count and the stamp of its first watch, saved with the progress.
class RewardedAdLogPort {
public:
    virtual int RewardedAdWatchCount() const = 0;
    virtual void SetRewardedAdWatchCount(int count) = 0;
    virtual int RewardedAdFirstWatchTime() const = 0;
    virtual void SetRewardedAdFirstWatchTime(int stamp) = 0;

protected:
    ~RewardedAdLogPort() = default;
};

/// The screens, alerts, sounds and ads a reward asks the game for.
class ScreenRequestPort {
public:
    /// Plays one of the sound effects first..lastInclusive (by SoundType), picked at random.
    virtual void PlaySound(int first, int lastInclusive) = 0;
    /// The effect clip of a SoundType (null when there is none).
    virtual engine::AudioClipPtr SoundEffect(int soundType) const = 0;
    virtual void ShowUI(UIState destState) = 0;
    virtual void ShowScreenMessage(ScreenMessage message) = 0;
    /// The alert that says the day's rewarded ads are used up; any other index shows an empty one.
    static constexpr int LIMIT_REWARDED_AD_ALERT = 3;
    virtual void ShowAlert(int idx) = 0;
    virtual void WatchAdAndGetCoin() = 0;
    virtual void SetGameoverUITransparent() = 0;

protected:
    ~ScreenRequestPort() = default;
};

/// The ports a progression component is handed; all set, or none (a scene with no game).
struct ProgressPorts {
    WalletPort* wallet = nullptr;
    SkinsPort* skins = nullptr;
    DailyRewardPort* dailyReward = nullptr;
    RewardedAdLogPort* adLog = nullptr;
    ScreenRequestPort* requests = nullptr;
    explicit operator bool() const { return wallet && skins && dailyReward && adLog && requests; }
};

}  // namespace moonhop
