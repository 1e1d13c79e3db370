/*
 * Decides at start-up whether the cloud copy or the local file is played, and hands the choice to
 * the game manager. The cloud bytes are parsed first, then the local file is loaded, and the two
 * records are compared by stage, skins and currency. A local file that may not be read skips the
 * comparison, so it is neither copied nor overwritten.
 */
#include "game/save/cloud_progress.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "game/game_manager/game_manager.h"
#include "game/nrbf/nrbf.h"
#include "game/save/progress_file.h"

namespace moonhop {

namespace {
// Widened before adding: 2,000,000,000 coins and as many jewels make 4,000,000,000, more than an
// int holds.
int64_t Currency(const PlayerData& data) { return int64_t{data.currCoin} + data.currJewel; }

/// Negative when `a` holds less progress than `b`, zero when as much.
int Compare(const PlayerData& a, const PlayerData& b) {
    // The first difference decides: stage 5 with no coins beats stage 4 with 900, and currency
    // counts only when stage and number of skins are equal.
    if (a.currStage != b.currStage) return a.currStage < b.currStage ? -1 : 1;
    if (a.currSkinData.size() != b.currSkinData.size()) return a.currSkinData.size() < b.currSkinData.size() ? -1 : 1;
    if (Currency(a) != Currency(b)) return Currency(a) < Currency(b) ? -1 : 1;
    return 0;
}

void KeepAside(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path aside = file;
    aside += ".before-cloud";
    std::filesystem::copy_file(file, aside, std::filesystem::copy_options::overwrite_existing, ec);
    // A failed copy is only logged; the cloud copy is still loaded afterwards.
    if (ec)
        engine::log::Warning("could not keep " + file.string() + " before the cloud copy replaced it: " + ec.message());
}
}  // namespace

bool IsFirstRunRecord(const PlayerData& data) {
    return data.currStage <= 1 && data.currCoin == 0 && data.currJewel == 0 && data.currSkinData.size() <= 1 &&
           data.dailyRewardGrantedCount == 0;
}

ProgressPick PickProgress(const std::optional<PlayerData>& local, const PlayerData& cloud) {
    // Tested before the cloud record, so when both are first-run records the cloud copy is picked.
    if (!local || IsFirstRunRecord(*local)) return ProgressPick::Cloud;
    if (IsFirstRunRecord(cloud)) return ProgressPick::Local;
    return Compare(*local, cloud) < 0 ? ProgressPick::Cloud : ProgressPick::Local;
}

bool LoadCloudProgress(GameManager& gm, const std::string& bytes) {
    nrbf::ReadResult cloud = nrbf::ReadPlayerData(bytes);
    if (!cloud) {
        engine::log::Warning("the cloud copy of the progress is not readable (" + cloud.error +
                             "); the local file is used");
        return false;
    }
    std::optional<PlayerData> local;
    bool localLocked = false;
    if (!gm.Progress().progressFilePath.empty()) {
        ProgressLoad load = LoadProgressFile(gm.Progress().progressFilePath);
        // A damaged file leaves `local` empty, just as a missing one does, so the cloud copy wins
        // below.
        if (load.outcome == ProgressLoad::Outcome::Loaded) local = load.playerData;
        localLocked = load.outcome == ProgressLoad::Outcome::Inaccessible;
    }
    if (localLocked) {
        // A file that may not be read is not an absent one: the cloud copy is played, and the
        // file is neither replaced nor kept aside by a copy of it.
        engine::trace::Emit("cloud", {{"step", "pick"}, {"kept", "cloud"}, {"local", "inaccessible"}});
        gm.LoadPlayerData(cloud.playerData, true);
        return true;
    }
    const ProgressPick pick = PickProgress(local, *cloud.playerData);
    engine::trace::Emit("cloud", {{"step", "pick"},
                                  {"kept", pick == ProgressPick::Cloud ? "cloud" : "local"},
                                  {"cloud_stage", cloud.playerData->currStage},
                                  {"local_stage", local ? local->currStage : 0}});
    if (pick == ProgressPick::Local) {
        gm.LoadPlayerData();
        gm.SavePlayerData();
        return true;
    }
    // Must come before the load, while the file still holds the local record; equal records need
    // no second copy.
    if (local && *local != *cloud.playerData) KeepAside(gm.Progress().progressFilePath);
    gm.LoadPlayerData(cloud.playerData);
    return true;
}

}  // namespace moonhop
