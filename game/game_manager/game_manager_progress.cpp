// The progress store: the values, saving and loading them, currencies and skins.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/atomic_file.h"
#include "engine/ui/ui_text.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_support.h"
#include "game/nrbf/nrbf.h"
#include "game/save/progress_file.h"
#include "game/stage/course_planner.h"
#include "game/stage/pattern_group.h"
#include "platform/game_service.h"
#include "progression/achievements/achievement_tracker.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "services/sound/sound_manager.h"
#include "services/sound/sound_type.h"
#include "services/utilities/utilities.h"

namespace moonhop {

namespace {
constexpr int LEGACY_SPECIAL_FIRST = 22;
constexpr int LEGACY_SPECIAL_LAST = 27;
constexpr int LEGACY_SPECIAL_SHIFT = 78;

// Stages a stored file may name: past the last, the stage counters and the next stage's
// number would overflow; below the first there is no stage (and -1 means "none built yet").
constexpr int FIRST_STAGE = 1;
constexpr int LAST_STAGE = 1'000'000'000;
constexpr size_t MOST_PATTERNS = 4;

// Currencies stop at the ends of their range instead of wrapping round.
int Saturated(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// A saved course is rebuilt only when it is one the builder could have made for the stage:
// a tutorial stage's one start pattern in slot 0, or up to four patterns of the drawn pools
// filling slots 0, 1, ... one each, so the goal slot above them is free.
bool CourseFitsStage(const std::vector<PatternData>& course, int stage) {
    if (course.empty() || course.size() > MOST_PATTERNS) return false;
    const bool tutorial = stage <= TUTORIAL_STAGE_MAX;
    if (tutorial) {
        return course.size() == 1 && course[0].patternType == PatternType::START && course[0].patternLayoutIdx == 0;
    }
    std::vector<bool> taken(course.size(), false);
    for (const auto& record : course) {
        const int type = static_cast<int>(record.patternType);
        if (type < 0 || type >= PATTERN_TYPE_COUNT) return false;
        const int slot = record.patternLayoutIdx;
        if (slot < 0 || static_cast<size_t>(slot) >= course.size() || taken[static_cast<size_t>(slot)]) return false;
        taken[static_cast<size_t>(slot)] = true;
    }
    return true;
}

void ShowNumber(ScreenPort* screens, ScreenText text, int value) {
    if (screens) screens->SetText(text, std::to_string(value));
}
}  // namespace

std::vector<SkinData> GameManager::ConvertSavedSkins(const std::vector<TempSkinData>& saved) {
    std::vector<SkinData> skins;
    skins.reserve(saved.size());
    for (const auto& s : saved) {
        SkinData skin{s.skinIdx, s.skinName, s.hasCustomTrail};
        if (skin.hasCustomTrail && skin.skinIdx >= LEGACY_SPECIAL_FIRST && skin.skinIdx <= LEGACY_SPECIAL_LAST) {
            skin.skinIdx += LEGACY_SPECIAL_SHIFT;
        }
        skins.push_back(std::move(skin));
    }
    return skins;
}

PlayerData GameManager::CreateSavingObject() {
    PlayerData data;
    data.currCoin = currCoin;
    data.currJewel = currJewel;
    data.currStage = currStage;
    for (const auto& skin : currSkinData)
        data.currSkinData.push_back({skin.skinIdx, skin.skinName, skin.hasCustomTrail});
    data.dailyRewardGrantedCount = m_DailyRewardGrantedCount;
    data.dailyRewardLastTime = m_DailyRewardLastTime;
    data.rewardedAdWatchCount = rewardedAdWatchCount;
    data.rewardedAdFirstWatchTime = rewardedAdFirstWatchTime;
    data.currSkinIdx = skinIdx;
    std::vector<PatternData> course;
    for (const auto& pattern : patterns_Instant) {
        auto* object = pattern.Get();
        auto* group = object ? object->GetComponent<PatternGroup>() : nullptr;
        if (group) course.push_back(group->GetPatternData());
    }
    if (!course.empty()) data.currPatternData = std::move(course);
    return data;
}

void GameManager::SavePlayerData() {
    auto* sdk = SDKManager_Zarvo::Instance();
    if (!sdk || !sdk->IsSDKInitialized) return;
    // A save before any load would write construction values over the stored progress.
    if (!hasLoadedProgress || progressFileLocked) return;
    if (IsPlayTesting()) return;
    savePending = true;
    if (!saveHookEngine) {
        saveHookEngine = &engine::Engine::Current();
        saveHook = saveHookEngine->AddHook(engine::Phase::EndOfFrame, [this] { WritePendingSave(); });
    }
}

void GameManager::SavePlayerDataNow() {
    SavePlayerData();
    WritePendingSave();
}

void GameManager::WritePendingSave() {
    if (!savePending) return;
    savePending = false;
    // The records and the progress file share the data folder: it is synced once for both.
    engine::FolderSyncBatch oneFolderSync;
    // The achievement records go first: killed between the two writes, the game keeps no coin
    // or stage whose achievement steps were lost.
    if (auto* service = GameService::Current()) service->Checkpoint();
    std::string bytes = nrbf::WritePlayerData(CreateSavingObject());
    std::string error;
    if (!progressFilePath.empty()) {
        if (engine::WriteFileAtomically(progressFilePath, bytes, &error)) {
            engine::trace::Emit("save", {{"bytes", bytes.size()}});
        } else {
            engine::log::Once("save-failed", engine::LogLevel::Warning, "progress not saved: " + error);
        }
    }
    if (auto* glue = CrossPlatformManager::Instance()) glue->Save(bytes);
}

void GameManager::OnSingletonDestroy() {
    // Leaving before the frame ended (a quit, a scene unload) still writes what was asked.
    WritePendingSave();
    if (saveHookEngine && engine::Engine::HasCurrent() && &engine::Engine::Current() == saveHookEngine)
        saveHookEngine->RemoveHook(saveHook);
    saveHookEngine = nullptr;
}

void GameManager::TakeOver(const PlayerData& data) {
    currStage = std::clamp(data.currStage, FIRST_STAGE, LAST_STAGE);
    currCoin = data.currCoin;
    currJewel = data.currJewel;
    currSkinData = ConvertSavedSkins(data.currSkinData);
    skinIdx = data.currSkinIdx;
    m_DailyRewardGrantedCount = data.dailyRewardGrantedCount;
    m_DailyRewardLastTime = data.dailyRewardLastTime;
    rewardedAdWatchCount = data.rewardedAdWatchCount;
    rewardedAdFirstWatchTime = data.rewardedAdFirstWatchTime;
    if (data.currPatternData && !data.currPatternData->empty()) {
        // A stage out of range or a course that does not fit it: the stage gets a new course.
        if (currStage == data.currStage && CourseFitsStage(*data.currPatternData, currStage)) {
            m_CurrentPatternSet = *data.currPatternData;
        } else {
            m_CurrentPatternSet.clear();
            engine::log::Once("course-out-of-range", engine::LogLevel::Warning,
                              "the saved course does not fit stage " + std::to_string(currStage) + ": it is rebuilt");
        }
    }
    if (frog) frog->SetFrogSkin(skinIdx);
}

void GameManager::SetFirstRunDefaults() {
    currStage = 1;
    currCoin = currJewel = 0;
    currSkinData.clear();
    if (loadSkinAsset) {
        if (auto starter = loadSkinAsset(STARTER_SKIN)) currSkinData.push_back(*starter);
    }
    skinIdx = 0;
    m_CurrentPatternSet.clear();
    m_DailyRewardGrantedCount = m_DailyRewardLastTime = 0;
    rewardedAdWatchCount = rewardedAdFirstWatchTime = 0;
}

void GameManager::LoadPlayerData() {
    ProgressLoad load = progressFilePath.empty() ? ProgressLoad{} : LoadProgressFile(progressFilePath);
    progressFileLocked = load.outcome == ProgressLoad::Outcome::Inaccessible;
    if (load.outcome == ProgressLoad::Outcome::Loaded) {
        TakeOver(load.playerData);
        engine::trace::Emit("load", {{"from", "file"}, {"coins", currCoin}});
    } else {
        // A damaged file has been set aside by the loader, one that may not be read is left
        // alone and never saved over; either way the player starts over without losing it.
        SetFirstRunDefaults();
        engine::trace::Emit("load", {{"from", "defaults"}});
    }
    hasLoadedProgress = true;
    if (auto* glue = CrossPlatformManager::Instance()) glue->SetBannerAdSettings();
    AfterLoad();
}

void GameManager::LoadPlayerData(const std::optional<PlayerData>& loadedData, bool fileLocked) {
    // The cloud copy is the player's progress and the file follows it, unless the file is out
    // of reach: what it holds may be more than the cloud knows.
    progressFileLocked = fileLocked;
    if (loadedData) {
        TakeOver(*loadedData);
        if (currSkinData.empty() && loadSkinAsset) {
            if (auto starter = loadSkinAsset(STARTER_SKIN)) currSkinData.push_back(*starter);
        }
        engine::trace::Emit("load", {{"from", "cloud"}, {"coins", currCoin}});
    } else {
        SetFirstRunDefaults();
        engine::trace::Emit("load", {{"from", "defaults"}});
    }
    hasLoadedProgress = true;
    if (auto* glue = CrossPlatformManager::Instance()) glue->SetBannerAdSettings();
    AfterLoad();
}

void GameManager::AfterLoad() {
    RefreshCounters();
    if (screens) screens->SetText(ScreenText::STAGE, std::string(STAGE_NAME) + " " + std::to_string(currStage));
    UpdateSkinCount();
    UpdateCurrStageProgress();
    UpdateNotification();
    ProgressLoaded.Raise();
}

void GameManager::RefreshCounters() {
    ShowNumber(screens, ScreenText::COINS, currCoin);
    ShowNumber(screens, ScreenText::JEWELS, currJewel);
}

AchievementTracker* GameManager::Achievements() {
    AchievementTracker* tracker = AchievementTracker::Instance();
    // A tracker made on first use has not been handed the game's ports yet.
    if (tracker && !tracker->ports) tracker->ports = Ports();
    return tracker;
}

void GameManager::GetCoin() {
    currCoin = Saturated(int64_t{currCoin} + 1);
    ShowNumber(screens, ScreenText::COINS, currCoin);
    if (auto* sound = SoundManager::Instance(); sound && sound->IsViberationOn()) Utilities::Vibrate(false);
    PlaySound(static_cast<int>(SoundType::COIN_0), static_cast<int>(SoundType::COIN_3));
    if (auto* glue = CrossPlatformManager::Instance()) glue->OpenSavedGame(false);
    if (auto* a = Achievements()) a->UpdateAchievement_CollectCurrency(CurrencyType::COIN, 1);
    engine::trace::Emit("coin", {{"total", currCoin}});
}

void GameManager::GetCoin(int coinCount) {
    currCoin = Saturated(int64_t{currCoin} + coinCount);
    ShowNumber(screens, ScreenText::COINS, currCoin);
    ShowNumber(screens, ScreenText::COINS_OVERLAY, currCoin);
    SavePlayerData();
    if (auto* sound = SoundManager::Instance(); sound && sound->IsViberationOn()) Utilities::Vibrate(false);
    PlaySound(static_cast<int>(SoundType::COIN_0), static_cast<int>(SoundType::COIN_3));
    if (auto* a = Achievements()) a->UpdateAchievement_CollectCurrency(CurrencyType::COIN, coinCount);
    OnBalanceChanged();
}

void GameManager::GetCoinWithoutUpdatingText(int coinCount) {
    currCoin = Saturated(int64_t{currCoin} + coinCount);
    ShowNumber(screens, ScreenText::COINS_OVERLAY, currCoin);
    SavePlayerData();
    if (auto* a = Achievements()) a->UpdateAchievement_CollectCurrency(CurrencyType::COIN, coinCount);
    OnBalanceChanged();
}

void GameManager::GetJewel(int count) {
    currJewel = Saturated(int64_t{currJewel} + count);
    ShowNumber(screens, ScreenText::JEWELS_OVERLAY, currJewel);
    SavePlayerData();
    if (auto* a = Achievements()) a->UpdateAchievement_CollectCurrency(CurrencyType::JEWEL, count);
    OnBalanceChanged();
}

// A coin picked up on the course is not one of these: the badges and the shop's counters
// are brought up to date as their screens open.
void GameManager::OnBalanceChanged() {
    UpdateNotification();
    BalanceChanged.Raise();
}

bool GameManager::IsInInventory(int tempSkinIdx) const {
    for (const auto& skin : currSkinData) {
        if (skin.skinIdx == tempSkinIdx) return true;
    }
    return false;
}

void GameManager::BuySkin(const SkinData& skinData, int price, CurrencyType currency) {
    const bool jewels = currency == CurrencyType::JEWEL;
    int& held = jewels ? currJewel : currCoin;
    held = Saturated(int64_t{held} - price);
    ShowNumber(screens, jewels ? ScreenText::JEWELS : ScreenText::COINS, held);
    currSkinData.push_back(skinData);
    UpdateSkinCount();
    OnBalanceChanged();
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
    currSkinData.push_back(skinData);
    UpdateSkinCount();
    UpdateNotification();
    SavePlayerData();
    if (auto* a = Achievements()) {
        a->UpdateAchievement_NewSkin(skinData.hasCustomTrail ? AchievementTracker::NEW_SKIN_SPECIAL
                                                             : AchievementTracker::NEW_SKIN_NORMAL);
    }
}

void GameManager::SelectSkin(int newSkinIdx, const std::function<void()>& callback) {
    skinIdx = newSkinIdx;
    if (frog) frog->SetFrogSkin(skinIdx);
    if (callback) callback();
}

}  // namespace moonhop
