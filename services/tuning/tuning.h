#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace moonhop {

/// The numbers a designer tunes without a rebuild: prices, rewards and the wheel, read from
/// `tuning.json` in the asset folder at start. The values here are the shipped file's, for a
/// scene built without one (tests, tools); a test holds the two equal.
struct Tuning {
    /// Jewels for every stage clear (the moon shows the same number).
    int stageClearJewels = 3;
    /// Jewels a completed daily mission pays.
    int dailyMissionJewels = 5;

    enum class RewardKind { COIN, JEWEL, SKIN, SPECIAL_SKIN };
    struct DailyReward {
        RewardKind kind;
        int count;  // coins or jewels; 1 for a skin
        bool operator==(const DailyReward&) const = default;
    };
    static constexpr int DAILY_REWARD_DAYS = 7;
    /// The seven-day ladder, by the number of days already collected.
    std::array<DailyReward, DAILY_REWARD_DAYS> dailyRewards{{{RewardKind::COIN, 50},
                                                             {RewardKind::JEWEL, 30},
                                                             {RewardKind::SKIN, 1},
                                                             {RewardKind::COIN, 100},
                                                             {RewardKind::JEWEL, 60},
                                                             {RewardKind::COIN, 200},
                                                             {RewardKind::SPECIAL_SKIN, 1}}};

    struct WheelSlot {
        bool isJewel;
        int amount;
        float chance;  // of the wheel stopping here; the last slot takes what the others leave
        bool operator==(const WheelSlot&) const = default;
    };
    static constexpr int WHEEL_SLOTS = 6;
    std::array<WheelSlot, WHEEL_SLOTS> wheel{{{false, 30, 0.275f},
                                              {true, 5, 0.2f},
                                              {false, 60, 0.225f},
                                              {true, 15, 0.07f},
                                              {false, 100, 0.2f},
                                              {true, 40, 0.03f}}};

    /// The skin shop: a normal skin costs (minimum + step × (owned − 1)) × multiplier coins.
    int specialSkinPrice = 200;  // jewels
    int minimumPrice = 50;
    int priceStep = 50;
    int normalPriceMultiplier = 2;

    bool operator==(const Tuning&) const = default;

    /// The tuning in force: the shipped values until `Install` replaces them at start.
    static const Tuning& Current();
    static void Install(const Tuning& tuning);
};

/// Reads a tuning document: every key must be there, of its type and range, and no other;
/// otherwise null and `error` names the key ("shop.minimum_price: ...").
std::optional<Tuning> ParseTuning(const nlohmann::json& doc, std::string* error);
/// The same from a file; an unreadable file or bad JSON is an error too.
std::optional<Tuning> LoadTuningFile(const std::filesystem::path& path, std::string* error);

/// The name of the tuning file in the asset folder.
inline constexpr const char* TUNING_FILE = "tuning.json";

}  // namespace moonhop
