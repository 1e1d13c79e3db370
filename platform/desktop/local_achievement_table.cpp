/*
 * Holds the desktop game service's achievements as fixed data: one accessor hands out a table of
 * 26 rows, in an order that does not follow the numbers in the identifiers. The last two numbers
 * of a row decide how it is earned: a step total above zero makes it incremental, a count of
 * others above zero leaves it to the service to grant, and both at zero make it a plain unlock. No
 * row sets both.
 */
#include "platform/desktop/local_achievement_table.h"

namespace moonhop {

// The table is built on the first call and kept until the program ends, so callers may hold on to
// the reference. An incremental row states its amount twice, as text for the description and as a
// number for the step total, and nothing ties the two: raising 1000 coins to 1500 means changing
// both. In a stage row such as "10", 0 the value only fills the text.
const std::vector<AchievementDescription>& LocalAchievementTable() {
    // Stage milestones, skins, the no-hit run, the collector and the currency families;
    // the last four are granted by the service itself as the others are unlocked, never by play.
    static const std::vector<AchievementDescription> table{
        {"MoonhopAchieve0001", "Achievement_name_TADPOLE", "Achievement_desc_clearStage", "10", 0},
        {"MoonhopAchieve0002", "Achievement_name_FROGGY_JUNIOR", "Achievement_desc_clearStage", "25", 0},
        {"MoonhopAchieve0003", "Achievement_name_HEAR_ME_CROAK", "Achievement_desc_clearStage", "50", 0},
        {"MoonhopAchieve0004", "Achievement_name_STAGE_HOPPER", "Achievement_desc_clearStage", "100", 0},
        {"MoonhopAchieve0005", "Achievement_name_UNSTOPPABLE_TOAD", "Achievement_desc_clearStage", "200", 0},
        {"MoonhopAchieve0006", "Achievement_name_SWAMP_KING", "Achievement_desc_clearStage", "400", 0},
        {"MoonhopAchieve0007", "Achievement_name_NEW_FRIEND", "Achievement_desc_newSkin", "", 0},
        {"MoonhopAchieve0008", "Achievement_name_NORMAL_IS_OVERRATED", "Achievement_desc_specialSkin", "", 0},
        {"MoonhopAchieve0009", "Achievement_name_HARDCORE_FROG", "Achievement_desc_noHit", "100", 0},
        {"MoonhopAchieve0014", "Achievement_name_FROG_COLLECTOR", "Achievement_desc_collectSkins", "20", 20},
        {"MoonhopAchieve0015", "Achievement_name_BIG_EARNER", "Achievement_desc_collectCoins", "1000", 1000},
        {"MoonhopAchieve0016", "Achievement_name_MONEYBAGS", "Achievement_desc_collectCoins", "5000", 5000},
        {"MoonhopAchieve0017", "Achievement_name_FORT_CROAKS", "Achievement_desc_collectCoins", "10000", 10000},
        {"MoonhopAchieve0018", "Achievement_name_SO_SHINY", "Achievement_desc_collectJewels", "30", 30},
        {"MoonhopAchieve0019", "Achievement_name_CANT_GET_ENOUGH", "Achievement_desc_collectJewels", "50", 50},
        {"MoonhopAchieve0020", "Achievement_name_MY_PRECIOUS", "Achievement_desc_collectJewels", "100", 100},
        {"MoonhopAchieve0021", "Achievement_name_BIG_SPENDER", "Achievement_desc_spendCoins", "500", 500},
        {"MoonhopAchieve0022", "Achievement_name_SMART_INVESTOR", "Achievement_desc_spendCoins", "2500", 2500},
        {"MoonhopAchieve0023", "Achievement_name_FROG_TYCOON", "Achievement_desc_spendCoins", "10000", 10000},
        {"MoonhopAchieve0024", "Achievement_name_JEWELER", "Achievement_desc_spendJewels", "200", 200},
        {"MoonhopAchieve0025", "Achievement_name_ROYALTY", "Achievement_desc_spendJewels", "500", 500},
        {"MoonhopAchieve0026", "Achievement_name_FROG_MOGUL", "Achievement_desc_spendJewels", "1000", 1000},
        {"MoonhopAchieve0010", "Achievement_name_FROG_FANATIC", "Achievement_desc_unlockCount", "5", 0, 5},
        {"MoonhopAchieve0011", "Achievement_name_FROG_ADDICT", "Achievement_desc_unlockCount", "10", 0, 10},
        {"MoonhopAchieve0012", "Achievement_name_FROG_MANIAC", "Achievement_desc_unlockCount", "15", 0, 15},
        {"MoonhopAchieve0013", "Achievement_name_FROG_MASTER", "Achievement_desc_unlockAll", "", 0, 22},
    };
    // The last row's 22 is the 9 plain unlocks plus the 13 incremental rows, so adding or removing
    // one of those means changing it too.
    return table;
}

}  // namespace moonhop
