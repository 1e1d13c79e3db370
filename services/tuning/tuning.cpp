#include "services/tuning/tuning.h"

#include <fstream>
#include <limits>
#include <set>
#include <utility>

namespace moonhop {

namespace {

Tuning g_current;

constexpr std::pair<const char*, Tuning::RewardKind> REWARD_KINDS[] = {
    {"COIN", Tuning::RewardKind::COIN},
    {"JEWEL", Tuning::RewardKind::JEWEL},
    {"SKIN", Tuning::RewardKind::SKIN},
    {"SPECIAL_SKIN", Tuning::RewardKind::SPECIAL_SKIN},
};

/// Reads one document strictly; the first problem found is kept, named by its key.
class Reader {
public:
    std::string error;

    bool Fail(const std::string& key, const std::string& problem) {
        if (error.empty()) error = key + ": " + problem;
        return false;
    }

    /// The object's keys are exactly `keys`.
    bool Keys(const nlohmann::json& object, const std::string& where, std::initializer_list<const char*> keys) {
        if (!object.is_object()) return Fail(where.empty() ? "the document" : where, "expected an object");
        std::set<std::string> wanted(keys.begin(), keys.end());
        for (const auto& [key, value] : object.items()) {
            if (!wanted.count(key)) return Fail(Join(where, key), "not a tuning key");
        }
        for (const auto& key : wanted) {
            if (!object.contains(key)) return Fail(Join(where, key), "missing");
        }
        return true;
    }

    bool Int(const nlohmann::json& object, const std::string& where, const char* key, int low, int& out) {
        const nlohmann::json& value = object.at(key);
        if (!value.is_number_integer()) return Fail(Join(where, key), "expected a whole number");
        const auto v = value.get<long long>();
        if (v < low || v > std::numeric_limits<int>::max()) {
            return Fail(Join(where, key), "expected a whole number of at least " + std::to_string(low));
        }
        out = static_cast<int>(v);
        return true;
    }

    bool Chance(const nlohmann::json& object, const std::string& where, const char* key, float& out) {
        const nlohmann::json& value = object.at(key);
        if (!value.is_number()) return Fail(Join(where, key), "expected a number");
        const double v = value.get<double>();
        if (!(v >= 0 && v <= 1)) return Fail(Join(where, key), "expected a chance between 0 and 1");
        out = static_cast<float>(v);
        return true;
    }

    bool Bool(const nlohmann::json& object, const std::string& where, const char* key, bool& out) {
        const nlohmann::json& value = object.at(key);
        if (!value.is_boolean()) return Fail(Join(where, key), "expected true or false");
        out = value.get<bool>();
        return true;
    }

    /// A list of exactly `count` entries.
    bool List(const nlohmann::json& object, const char* key, size_t count) {
        const nlohmann::json& value = object.at(key);
        if (!value.is_array() || value.size() != count) {
            return Fail(key, "expected a list of " + std::to_string(count) + " entries");
        }
        return true;
    }

    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string At(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }
};

bool ReadDailyRewards(Reader& r, const nlohmann::json& doc, Tuning& t) {
    if (!r.List(doc, "daily_reward", t.dailyRewards.size())) return false;
    for (size_t i = 0; i < t.dailyRewards.size(); ++i) {
        const nlohmann::json& day = doc["daily_reward"][i];
        const std::string where = Reader::At("daily_reward", i);
        if (!r.Keys(day, where, {"kind", "count"}) || !r.Int(day, where, "count", 1, t.dailyRewards[i].count)) {
            return false;
        }
        const nlohmann::json& kind = day["kind"];
        bool known = false;
        for (const auto& [name, value] : REWARD_KINDS) {
            if (kind.is_string() && kind.get<std::string>() == name) {
                t.dailyRewards[i].kind = value;
                known = true;
            }
        }
        if (!known) return r.Fail(where + ".kind", "expected COIN, JEWEL, SKIN or SPECIAL_SKIN");
    }
    return true;
}

bool ReadWheel(Reader& r, const nlohmann::json& doc, Tuning& t) {
    if (!r.List(doc, "wheel", t.wheel.size())) return false;
    for (size_t i = 0; i < t.wheel.size(); ++i) {
        const nlohmann::json& slot = doc["wheel"][i];
        const std::string where = Reader::At("wheel", i);
        Tuning::WheelSlot& s = t.wheel[i];
        if (!r.Keys(slot, where, {"jewel", "amount", "chance"}) || !r.Bool(slot, where, "jewel", s.isJewel) ||
            !r.Int(slot, where, "amount", 1, s.amount) || !r.Chance(slot, where, "chance", s.chance)) {
            return false;
        }
    }
    return true;
}

}  // namespace

const Tuning& Tuning::Current() { return g_current; }

void Tuning::Install(const Tuning& tuning) { g_current = tuning; }

std::optional<Tuning> ParseTuning(const nlohmann::json& doc, std::string* error) {
    Reader r;
    Tuning t;
    bool ok = r.Keys(doc, "", {"stage_clear_jewels", "daily_mission_jewels", "daily_reward", "wheel", "shop"}) &&
              r.Int(doc, "", "stage_clear_jewels", 0, t.stageClearJewels) &&
              r.Int(doc, "", "daily_mission_jewels", 0, t.dailyMissionJewels) && ReadDailyRewards(r, doc, t) &&
              ReadWheel(r, doc, t) &&
              r.Keys(doc["shop"], "shop", {"special_price", "minimum_price", "price_step", "normal_multiplier"}) &&
              r.Int(doc["shop"], "shop", "special_price", 0, t.specialSkinPrice) &&
              r.Int(doc["shop"], "shop", "minimum_price", 0, t.minimumPrice) &&
              r.Int(doc["shop"], "shop", "price_step", 0, t.priceStep) &&
              r.Int(doc["shop"], "shop", "normal_multiplier", 1, t.normalPriceMultiplier);
    if (!ok) {
        if (error) *error = r.error;
        return std::nullopt;
    }
    return t;
}

std::optional<Tuning> LoadTuningFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot be read";
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "is not JSON";
        return std::nullopt;
    }
    return ParseTuning(doc, error);
}

}  // namespace moonhop
