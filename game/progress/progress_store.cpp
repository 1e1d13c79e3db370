#include "game/progress/progress_store.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/atomic_file.h"
#include "game/nrbf/nrbf.h"
#include "game/save/progress_file.h"
#include "game/stage/course_planner.h"
#include "platform/game_service.h"
#include "services/device/cross_platform_manager.h"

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
}  // namespace

ProgressStore::~ProgressStore() { Close(); }

std::vector<engine::SceneReference> ProgressStore::SceneReferences() const {
    std::vector<engine::SceneReference> table;
    engine::AddReference(table, "progressFilePath", !progressFilePath.empty());
    engine::AddReference(table, "loadSkinAsset", engine::IsSet(loadSkinAsset));
    return table;
}

int ProgressStore::Credit(CurrencyType currency, int64_t count) {
    int& held = currency == CurrencyType::JEWEL ? currJewel : currCoin;
    held = Saturated(int64_t{held} + count);
    return held;
}

bool ProgressStore::IsInInventory(int tempSkinIdx) const {
    return std::any_of(currSkinData.begin(), currSkinData.end(),
                       [tempSkinIdx](const SkinData& skin) { return skin.skinIdx == tempSkinIdx; });
}

std::vector<SkinData> ProgressStore::ConvertSavedSkins(const std::vector<TempSkinData>& saved) {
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

PlayerData ProgressStore::CreateSavingObject() const {
    PlayerData data;
    data.currCoin = currCoin;
    data.currJewel = currJewel;
    data.currStage = currStage;
    for (const auto& skin : currSkinData)
        data.currSkinData.push_back({skin.skinIdx, skin.skinName, skin.hasCustomTrail});
    data.dailyRewardGrantedCount = dailyRewardGrantedCount;
    data.dailyRewardLastTime = dailyRewardLastTime;
    data.rewardedAdWatchCount = rewardedAdWatchCount;
    data.rewardedAdFirstWatchTime = rewardedAdFirstWatchTime;
    data.currSkinIdx = skinIdx;
    std::vector<PatternData> course = currentCourse ? currentCourse() : std::vector<PatternData>{};
    if (!course.empty()) data.currPatternData = std::move(course);
    return data;
}

void ProgressStore::RequestSave() {
    // A save before any load would write construction values over the stored progress.
    if (!hasLoadedProgress || progressFileLocked) return;
    savePending = true;
    if (!saveHookEngine) {
        saveHookEngine = &engine::Engine::Current();
        saveHook = saveHookEngine->AddHook(engine::Phase::EndOfFrame, [this] { WritePendingSave(); });
    }
}

void ProgressStore::WritePendingSave() {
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

void ProgressStore::Close() {
    // Leaving before the frame ended (a quit, a scene unload) still writes what was asked.
    WritePendingSave();
    if (saveHookEngine && engine::Engine::HasCurrent() && &engine::Engine::Current() == saveHookEngine)
        saveHookEngine->RemoveHook(saveHook);
    saveHookEngine = nullptr;
}

void ProgressStore::TakeOver(const PlayerData& data) {
    currStage = std::clamp(data.currStage, FIRST_STAGE, LAST_STAGE);
    currCoin = data.currCoin;
    currJewel = data.currJewel;
    currSkinData = ConvertSavedSkins(data.currSkinData);
    skinIdx = data.currSkinIdx;
    dailyRewardGrantedCount = data.dailyRewardGrantedCount;
    dailyRewardLastTime = data.dailyRewardLastTime;
    rewardedAdWatchCount = data.rewardedAdWatchCount;
    rewardedAdFirstWatchTime = data.rewardedAdFirstWatchTime;
    if (data.currPatternData && !data.currPatternData->empty()) {
        // A stage out of range or a course that does not fit it: the stage gets a new course.
        if (currStage == data.currStage && CourseFitsStage(*data.currPatternData, currStage)) {
            savedCourse = *data.currPatternData;
        } else {
            savedCourse.clear();
            engine::log::Once("course-out-of-range", engine::LogLevel::Warning,
                              "the saved course does not fit stage " + std::to_string(currStage) + ": it is rebuilt");
        }
    }
}

void ProgressStore::AddStarterSkin() {
    if (!loadSkinAsset) return;
    if (auto starter = loadSkinAsset(STARTER_SKIN)) currSkinData.push_back(*starter);
}

void ProgressStore::SetFirstRunDefaults() {
    currStage = 1;
    currCoin = currJewel = 0;
    currSkinData.clear();
    AddStarterSkin();
    skinIdx = 0;
    savedCourse.clear();
    dailyRewardGrantedCount = dailyRewardLastTime = 0;
    rewardedAdWatchCount = rewardedAdFirstWatchTime = 0;
}

bool ProgressStore::LoadFromFile() {
    ProgressLoad load = progressFilePath.empty() ? ProgressLoad{} : LoadProgressFile(progressFilePath);
    progressFileLocked = load.outcome == ProgressLoad::Outcome::Inaccessible;
    const bool loaded = load.outcome == ProgressLoad::Outcome::Loaded;
    if (loaded) {
        TakeOver(load.playerData);
        engine::trace::Emit("load", {{"from", "file"}, {"coins", currCoin}});
    } else {
        // A damaged file has been set aside by the loader, one that may not be read is left
        // alone and never saved over; either way the player starts over without losing it.
        SetFirstRunDefaults();
        engine::trace::Emit("load", {{"from", "defaults"}});
    }
    hasLoadedProgress = true;
    return loaded;
}

bool ProgressStore::LoadFrom(const std::optional<PlayerData>& loadedData, bool fileLocked) {
    // The cloud copy is the player's progress and the file follows it, unless the file is out
    // of reach: what it holds may be more than the cloud knows.
    progressFileLocked = fileLocked;
    if (loadedData) {
        TakeOver(*loadedData);
        if (currSkinData.empty()) AddStarterSkin();
        engine::trace::Emit("load", {{"from", "cloud"}, {"coins", currCoin}});
    } else {
        SetFirstRunDefaults();
        engine::trace::Emit("load", {{"from", "defaults"}});
    }
    hasLoadedProgress = true;
    return loadedData.has_value();
}

}  // namespace moonhop
