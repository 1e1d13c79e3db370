#pragma once

namespace moonhop {

/// The game's names for its achievements; each value is the identifier the game service
/// issued for it.
namespace AchievementIds {
inline constexpr const char* TADPOLE = "MoonhopAchieve0001";
inline constexpr const char* FROGGY_JUNIOR = "MoonhopAchieve0002";
inline constexpr const char* HEAR_ME_CROAK = "MoonhopAchieve0003";
inline constexpr const char* STAGE_HOPPER = "MoonhopAchieve0004";
inline constexpr const char* UNSTOPPABLE_TOAD = "MoonhopAchieve0005";
inline constexpr const char* SWAMP_KING = "MoonhopAchieve0006";
inline constexpr const char* NEW_FRIEND = "MoonhopAchieve0007";
inline constexpr const char* NORMAL_IS_OVERRATED = "MoonhopAchieve0008";
inline constexpr const char* HARDCORE_FROG = "MoonhopAchieve0009";
inline constexpr const char* FROG_FANATIC = "MoonhopAchieve0010";
inline constexpr const char* FROG_ADDICT = "MoonhopAchieve0011";
inline constexpr const char* FROG_MANIAC = "MoonhopAchieve0012";
inline constexpr const char* FROG_MASTER = "MoonhopAchieve0013";
inline constexpr const char* FROG_COLLECTOR = "MoonhopAchieve0014";
inline constexpr const char* BIG_EARNER = "MoonhopAchieve0015";
inline constexpr const char* MONEYBAGS = "MoonhopAchieve0016";
inline constexpr const char* FORT_CROAKS = "MoonhopAchieve0017";
inline constexpr const char* SO_SHINY = "MoonhopAchieve0018";
inline constexpr const char* CANT_GET_ENOUGH = "MoonhopAchieve0019";
inline constexpr const char* MY_PRECIOUS = "MoonhopAchieve0020";
inline constexpr const char* BIG_SPENDER = "MoonhopAchieve0021";
inline constexpr const char* SMART_INVESTOR = "MoonhopAchieve0022";
inline constexpr const char* FROG_TYCOON = "MoonhopAchieve0023";
inline constexpr const char* JEWELER = "MoonhopAchieve0024";
inline constexpr const char* ROYALTY = "MoonhopAchieve0025";
inline constexpr const char* FROG_MOGUL = "MoonhopAchieve0026";

/// The achievements unlocked outright, and those that count steps.
inline constexpr const char* UNLOCKS[] = {TADPOLE,          FROGGY_JUNIOR, HEAR_ME_CROAK, STAGE_HOPPER,
                                          UNSTOPPABLE_TOAD, SWAMP_KING,    NEW_FRIEND,    NORMAL_IS_OVERRATED,
                                          HARDCORE_FROG,    FROG_FANATIC,  FROG_ADDICT,   FROG_MANIAC,
                                          FROG_MASTER};
inline constexpr const char* INCREMENTALS[] = {FROG_COLLECTOR,  BIG_EARNER,  MONEYBAGS,   FORT_CROAKS,    SO_SHINY,
                                               CANT_GET_ENOUGH, MY_PRECIOUS, BIG_SPENDER, SMART_INVESTOR, FROG_TYCOON,
                                               JEWELER,         ROYALTY,     FROG_MOGUL};
}  // namespace AchievementIds

/// The stages whose first clear unlocks a milestone, lowest first.
enum class StageAchievementThreshold : int { TUTORIAL = 10, A = 25, B = 50, C = 100, D = 200, E = 400 };
/// The `type` of a new-skin report.
enum class NewSkinAchievementType : int { NORMAL = 0, SPECIAL = 1 };
/// The step totals of each family's three achievements, in order.
enum class CoinAchievementThreshold : int { A = 1000, B = 5000, C = 10000 };
enum class JewelAchievementThreshold : int { A = 30, B = 50, C = 100 };

}  // namespace moonhop
