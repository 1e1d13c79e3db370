/*
 * Gives each analytics event a named constant holding the fixed string that the game service knows
 * it by, plus one array that lists them all for code that has to walk the whole set.
 */
#pragma once

namespace moonhop {

/// The game service's own identifiers of the analytics events, as its console assigned them
/// (18 characters each), for `SDKManager_Zarvo::SendServiceEvent`.
struct ServiceEventIds {
    // The string itself is what gets sent, so renaming a constant is harmless while editing its
    // text makes the call address a different event. None is empty, because `SendServiceEvent`
    // does nothing for an empty id.
    static constexpr const char* MAIN_SCREEN = "MoonhopEvent000001";
    static constexpr const char* START_STAGE_1 = "MoonhopEvent000002";
    static constexpr const char* TUTORIAL_1 = "MoonhopEvent000003";
    static constexpr const char* TUTORIAL_2 = "MoonhopEvent000004";
    static constexpr const char* START_STAGE = "MoonhopEvent000005";
    static constexpr const char* FINISH_STAGE = "MoonhopEvent000006";
    static constexpr const char* STAGE = "MoonhopEvent000007";
    static constexpr const char* DISCONNECT = "MoonhopEvent000008";
    static constexpr const char* ONLINE = "MoonhopEvent000009";
    static constexpr const char* REVIVE = "MoonhopEvent000010";
    static constexpr const char* CANCELING_A_REVIVE = "MoonhopEvent000011";
    static constexpr const char* VIEWING_INTERSTITIAL_ADS = "MoonhopEvent000012";
    static constexpr const char* VIEWING_REWARDED_ADS = "MoonhopEvent000013";
    static constexpr const char* SKIPPING_ADS = "MoonhopEvent000014";
    static constexpr const char* FREE_COINS = "MoonhopEvent000015";
    static constexpr const char* LOGIN = "MoonhopEvent000016";
    static constexpr const char* NORMAL_SKIN_PURCHASE = "MoonhopEvent000017";
    static constexpr const char* SPECIAL_SKIN_PURCHASE = "MoonhopEvent000018";
    // Holds the constants above in the order they are declared, so ALL[0] is MAIN_SCREEN and
    // ALL[9] is REVIVE, whose text ends in 000010. The length follows from the initialiser, but
    // the entries are written by hand: a new constant has to be added here too, or a loop over ALL
    // will pass it by.
    static constexpr const char* ALL[] = {MAIN_SCREEN,
                                          START_STAGE_1,
                                          TUTORIAL_1,
                                          TUTORIAL_2,
                                          START_STAGE,
                                          FINISH_STAGE,
                                          STAGE,
                                          DISCONNECT,
                                          ONLINE,
                                          REVIVE,
                                          CANCELING_A_REVIVE,
                                          VIEWING_INTERSTITIAL_ADS,
                                          VIEWING_REWARDED_ADS,
                                          SKIPPING_ADS,
                                          FREE_COINS,
                                          LOGIN,
                                          NORMAL_SKIN_PURCHASE,
                                          SPECIAL_SKIN_PURCHASE};
};

}  // namespace moonhop
