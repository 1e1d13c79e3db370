#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_reference.h"
#include "vocabulary/enums.h"
#include "vocabulary/player_data.h"
#include "vocabulary/skin_data.h"

namespace engine {
class Engine;
}  // namespace engine

namespace moonhop {

/// The player's progress in memory (stage, coins, jewels, owned and worn skins, the saved
/// course to rebuild, the daily reward's and the rewarded-ad limit's counters) and its file.
/// It holds every save back until progress has been loaded, so construction values never
/// replace the stored progress, and never saves over a file it may not read. What a change
/// shows on screen is the game manager's.
class ProgressStore {
public:
    static constexpr const char* STARTER_SKIN = "FrogSkin_0";

    ProgressStore() = default;
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;
    ~ProgressStore();

    // ---- set-up (before progress is loaded) ----
    /// Where the progress file lives ("<data folder>/playerData.save").
    std::filesystem::path progressFilePath;
    /// The skin assets by name ("FrogSkin_0" …), from the skin-data archive.
    std::function<std::optional<SkinData>(const std::string& name)> loadSkinAsset;
    /// The course in place, pattern by pattern, as a save records it (none between stages).
    std::function<std::vector<PatternData>()> currentCourse;
    /// What the scene wires in, named, so a scene that forgets one can be told which.
    std::vector<engine::SceneReference> SceneReferences() const;

    // ---- values ----
    int CurrStage() const { return currStage; }
    void SetCurrStage(int stage) { currStage = stage; }
    int CurrCoin() const { return currCoin; }
    int CurrJewel() const { return currJewel; }
    /// Adds (or with a negative count takes) coins or jewels; a balance stops at the ends of
    /// its range instead of wrapping round. Returns the new balance.
    int Credit(CurrencyType currency, int64_t count);
    int SkinIdx() const { return skinIdx; }
    void WearSkin(int newSkinIdx) { skinIdx = newSkinIdx; }
    const std::vector<SkinData>& CurrSkinData() const { return currSkinData; }
    bool IsInInventory(int tempSkinIdx) const;
    void AddSkin(const SkinData& skin) { currSkinData.push_back(skin); }
    int DailyRewardGrantedCount() const { return dailyRewardGrantedCount; }
    void SetDailyRewardGrantedCount(int v) { dailyRewardGrantedCount = v; }
    int DailyRewardLastTime() const { return dailyRewardLastTime; }
    void SetDailyRewardLastTime(int v) { dailyRewardLastTime = v; }
    int RewardedAdWatchCount() const { return rewardedAdWatchCount; }
    void SetRewardedAdWatchCount(int count) { rewardedAdWatchCount = count; }
    int RewardedAdFirstWatchTime() const { return rewardedAdFirstWatchTime; }
    void SetRewardedAdFirstWatchTime(int stamp) { rewardedAdFirstWatchTime = stamp; }
    /// The course of the stage in progress as loaded, to be rebuilt; empty when the stage
    /// gets a new one.
    const std::vector<PatternData>& SavedCourse() const { return savedCourse; }
    void ForgetSavedCourse() { savedCourse.clear(); }

    // ---- saving and loading ----
    /// True once progress was loaded (from the file, a cloud copy or first-run defaults).
    bool HasLoadedProgress() const { return hasLoadedProgress; }
    /// Saved skin numbers 22–27 with a custom trail are the special skins 100–105.
    static std::vector<SkinData> ConvertSavedSkins(const std::vector<TempSkinData>& saved);
    /// The record a save writes.
    PlayerData CreateSavingObject() const;
    /// Saves at the end of the frame: the saves asked for in one frame (a stage clear asks
    /// for several) become one atomic write of the last state, flushed before the frame ends.
    void RequestSave();
    /// Writes a save asked for and not written yet, at once.
    void WritePendingSave();
    /// Loads the progress file, or sets the first-run defaults. True when a record was taken over.
    bool LoadFromFile();
    /// Plays on `loadedData` (the cloud copy), or the first-run defaults without one;
    /// `fileLocked` says the progress file may not be read, so it stays unwritten however the
    /// player goes on. True when a record was taken over.
    bool LoadFrom(const std::optional<PlayerData>& loadedData, bool fileLocked);
    /// Writes what was asked and lets go of the engine's end of frame.
    void Close();

private:
    void TakeOver(const PlayerData& data);
    void SetFirstRunDefaults();
    void AddStarterSkin();

    friend struct GameManagerProbe;  // tests restore a course the way only a stored file would

    int currStage = 1;
    int currCoin = 0;
    int currJewel = 0;
    std::vector<SkinData> currSkinData;
    int skinIdx = 0;
    int dailyRewardGrantedCount = 0;
    int dailyRewardLastTime = 0;
    int rewardedAdWatchCount = 0;
    int rewardedAdFirstWatchTime = 0;
    std::vector<PatternData> savedCourse;
    bool hasLoadedProgress = false;
    // The progress file exists but may not be read: a save would replace the player's real
    // progress with this session's, so none is made.
    bool progressFileLocked = false;
    bool savePending = false;
    engine::Engine* saveHookEngine = nullptr;
    int saveHook = -1;
};

}  // namespace moonhop
