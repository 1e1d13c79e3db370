#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/physics/physics_material.h"

namespace moonhop {

/// The numbers a designer tunes without a rebuild: prices, rewards, the wheel and the physical
/// set-up of the course and the frog, read from `tuning.json` in the asset folder at start. The values here are the
/// shipped file's, for a scene built without one (tests, tools); a test holds the two equal.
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

    /// The course pieces' physical set-up. Sizes are world units (100 reference pixels = 1 unit).
    struct CoursePhysics {
        // Solid surfaces: walls keep most of the frog's speed, obstacles a little less.
        engine::PhysicsMaterial wallMaterial{0.0f, 0.8f};
        engine::PhysicsMaterial obstacleMaterial{0.1f, 0.6f};
        engine::PhysicsMaterial moverMaterial{0.1f, 0.6f};
        engine::Vec2 blockSize{1.0f, 1.0f};
        float roundRadius = 0.5f;
        engine::Vec2 spikeSize{1.0f, 0.5f};
        engine::Vec2 jumpingBlockSize{1.0f, 0.6f};
        float jumpingPower = 20.0f;
        float coinRadius = 0.32f;
        engine::Vec2 creeperSize{0.4f, 2.0f};
        engine::Vec2 platformSize{2.0f, 0.4f};
        float rockRadius = 0.4f;
        /// The interior between the side walls runs from -halfWidth to +halfWidth; the
        /// reference view is exactly as wide, and the goal line spans it.
        float halfWidth = 5.4f;
        float goalLineHeight = 0.4f;
        /// Side walls: each is this wide and tall, centred this far either side of the camera
        /// (their inner edges meet the interior's).
        engine::Vec2 sideWallSize{0.6f, 40.0f};
        float sideWallOffset = 5.7f;
        /// The death zone under the view.
        engine::Vec2 deathZoneSize{20.0f, 1.0f};
        bool operator==(const CoursePhysics&) const = default;
    };
    CoursePhysics course;

    /// The frog's body, tuned together with the jump power (at most 22.5 as an impulse): a full
    /// jump straight up rises 22.5² / (2 × 9.81 × 0.9) ≈ 28.7 units, about one and a half
    /// screens. It meets the world as a ball; rebounds come from the surfaces' materials.
    struct FrogPhysics {
        float mass = 1.0f;
        float gravityScale = 0.9f;
        float drag = 0.0f;
        float colliderRadius = 0.35f;
        engine::PhysicsMaterial material{0.0f, 0.0f};
        bool operator==(const FrogPhysics&) const = default;
    };
    FrogPhysics frog;

    bool operator==(const Tuning&) const = default;

    /// The tuning in force: the shipped values until `Install` replaces them at start.
    static const Tuning& Current();
    static void Install(const Tuning& tuning);
};

/// Reads a tuning document: every key must be there, of its type and range, and no other;
/// otherwise null and `error` names the key ("shop.minimum_price: ...",
/// "course.spike_size.height: ...").
std::optional<Tuning> ParseTuning(const nlohmann::json& doc, std::string* error);
/// The same from a file; an unreadable file or bad JSON is an error too.
std::optional<Tuning> LoadTuningFile(const std::filesystem::path& path, std::string* error);

/// The name of the tuning file in the asset folder.
inline constexpr const char* TUNING_FILE = "tuning.json";

}  // namespace moonhop
