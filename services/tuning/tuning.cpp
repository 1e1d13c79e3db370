/*
 * Turns a JSON document into a complete `Tuning` or into one error text, and holds the `Tuning`
 * that the rest of the game reads. `LoadTuningFile` parses the file and hands the document to
 * `ParseTuning`, which runs a strict `Reader` over it section by section and stops at the first
 * problem. Key sets are checked before values are fetched, since the fetches rely on the keys
 * being there. Parsing never touches the values in force: a caller has to pass the result to
 * `Tuning::Install`, so a rejected document leaves the game on what it had.
 */
#include "services/tuning/tuning.h"

#include <fstream>
#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace moonhop {

namespace {

// Begins with the defaults written in the struct, so `Current` is usable before anything has been
// installed.
Tuning g_current;

// The spellings accepted for a reward's "kind", matched exactly and with case. A new kind needs a
// row here, and its name in the error text of `ReadDailyRewards`, which is written out by hand.
constexpr std::pair<const char*, Tuning::RewardKind> REWARD_KINDS[] = {
    {"COIN", Tuning::RewardKind::COIN},
    {"JEWEL", Tuning::RewardKind::JEWEL},
    {"SKIN", Tuning::RewardKind::SKIN},
    {"SPECIAL_SKIN", Tuning::RewardKind::SPECIAL_SKIN},
};

/// Reads one document strictly; the first problem found is kept, named by its key.
class Reader {
public:
    // Empty means no problem so far; `Fail` relies on that to tell the first problem from later
    // ones.
    std::string error;

    // The result is false every time, so a check can report and give up in one `return Fail(...)`.
    bool Fail(const std::string& key, const std::string& problem) {
        if (error.empty()) error = key + ": " + problem;
        return false;
    }

    /// The object's keys are exactly `keys`.
    bool Keys(const nlohmann::json& object, const std::string& where, std::initializer_list<const char*> keys) {
        // An empty `where` stands for the root, which has no key to be named by. Once this method
        // returns true, `at` with any of `keys` cannot throw, and that is why the readers call it
        // first.
        if (!object.is_object()) return Fail(where.empty() ? "the document" : where, "expected an object");
        std::set<std::string> wanted(keys.begin(), keys.end());
        // Unknown keys are looked for before missing ones, so a typo is reported as itself:
        // "amout" in the third wheel slot gives "wheel[2].amout: not a tuning key", not a missing
        // "amount".
        for (const auto& [key, value] : object.items()) {
            if (!wanted.count(key)) return Fail(Join(where, key), "not a tuning key");
        }
        for (const auto& key : wanted) {
            if (!object.contains(key)) return Fail(Join(where, key), "missing");
        }
        return true;
    }

    // The key must already be known to exist. `out` is written only on success. A number written
    // as 3.0 is refused, because the JSON library stores it as floating point.
    bool Int(const nlohmann::json& object, const std::string& where, const char* key, int low, int& out) {
        const nlohmann::json& value = object.at(key);
        if (!value.is_number_integer()) return Fail(Join(where, key), "expected a whole number");
        // Read wide and compared before narrowing, so 3000000000 is refused instead of wrapping
        // into a wrong int.
        const auto v = value.get<long long>();
        if (v < low || v > std::numeric_limits<int>::max()) {
            return Fail(Join(where, key), "expected a whole number of at least " + std::to_string(low));
        }
        out = static_cast<int>(v);
        return true;
    }

    // Both ends are allowed, and a whole 0 or 1 counts as a number here.
    bool Chance(const nlohmann::json& object, const std::string& where, const char* key, float& out) {
        const nlohmann::json& value = object.at(key);
        if (!value.is_number()) return Fail(Join(where, key), "expected a number");
        const double v = value.get<double>();
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well.
        if (!(v >= 0 && v <= 1)) return Fail(Join(where, key), "expected a chance between 0 and 1");
        out = static_cast<float>(v);
        return true;
    }

    /// A number that fits a float, at least `low` (above it when `above`), at most `high`.
    bool Real(const nlohmann::json& object, const std::string& where, const char* key, double low, bool above,
              double high, float& out) {
        const nlohmann::json& value = object.at(key);
        // Anything that is not a number becomes NaN, passes the "too large" test and then fails
        // the range test, so a string gets the same message as a number out of range.
        const double v = value.is_number() ? value.get<double>() : std::numeric_limits<double>::quiet_NaN();
        // Applies only when the caller set no real upper limit: 1e39 does not fit a float and is
        // called too large, while a bounciness of 2 falls through to the message that names its
        // range.
        if (v > high && high >= std::numeric_limits<float>::max()) return Fail(Join(where, key), "too large a number");
        if (!(above ? v > low : v >= low) || !(v <= high)) {
            // With a low of 0 this reads "above 0" or "of at least 0"; a real upper limit replaces
            // it with, for instance, "from 0 to 1".
            std::string range = (above ? "above " : "of at least ") + Number(low);
            if (high < std::numeric_limits<float>::max()) range = "from " + Number(low) + " to " + Number(high);
            return Fail(Join(where, key), "expected a number " + range);
        }
        out = static_cast<float>(v);
        return true;
    }
    // Passing the largest float as `high` is how `Real` is told that there is no upper limit. Zero
    // is refused here and accepted by `NotNegative`.
    bool Positive(const nlohmann::json& object, const std::string& where, const char* key, float& out) {
        return Real(object, where, key, 0, true, std::numeric_limits<float>::max(), out);
    }
    bool NotNegative(const nlohmann::json& object, const std::string& where, const char* key, float& out) {
        return Real(object, where, key, 0, false, std::numeric_limits<float>::max(), out);
    }

    /// {"width": w, "height": h}, both above 0.
    bool Size(const nlohmann::json& object, const std::string& where, const char* key, engine::Vec2& out) {
        const std::string at = Join(where, key);
        // The width may already be stored when the height fails; `ParseTuning` drops the whole
        // result in that case.
        return Keys(object.at(key), at, {"width", "height"}) && Positive(object.at(key), at, "width", out.x) &&
               Positive(object.at(key), at, "height", out.y);
    }

    /// {"friction": f, "bounciness": b}: f at least 0, b from 0 (no rebound) to 1.
    bool Material(const nlohmann::json& object, const std::string& where, const char* key,
                  engine::PhysicsMaterial& out) {
        const std::string at = Join(where, key);
        const nlohmann::json& value = object.at(key);
        return Keys(value, at, {"friction", "bounciness"}) && NotNegative(value, at, "friction", out.friction) &&
               Real(value, at, "bounciness", 0, false, 1, out.bounciness);
    }

    // Only JSON true and false pass; 0, 1 and "true" are refused.
    bool Bool(const nlohmann::json& object, const std::string& where, const char* key, bool& out) {
        const nlohmann::json& value = object.at(key);
        if (!value.is_boolean()) return Fail(Join(where, key), "expected true or false");
        out = value.get<bool>();
        return true;
    }

    /// A list of exactly `count` entries.
    bool List(const nlohmann::json& object, const char* key, size_t count) {
        // The readers pass the size of the array they fill, so after this check one index is valid
        // on both sides. The key is reported without a prefix, which suits lists at the top level
        // of the document.
        const nlohmann::json& value = object.at(key);
        if (!value.is_array() || value.size() != count) {
            return Fail(key, "expected a list of " + std::to_string(count) + " entries");
        }
        return true;
    }

    // "course" and "block_size" give "course.block_size"; at the root the key stands alone,
    // without a leading dot.
    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string At(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }
    // `to_string` writes six decimals, so 10 arrives as "10.000000". Stripping zeros stops at the
    // point, which protects the zero of the 10, and then the point itself goes.
    static std::string Number(double v) {
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
};

// Fills the ladder in place, entry i of the list becoming day i. The caller must have checked that
// "daily_reward" exists.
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
            // The type test comes first because `get<std::string>` throws on any other type; a
            // kind that is not a string simply stays unknown and is reported below.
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
        // The order matters: `Keys` proves the three entries exist, and the first failing check
        // skips the rest.
        if (!r.Keys(slot, where, {"jewel", "amount", "chance"}) || !r.Bool(slot, where, "jewel", s.isJewel) ||
            !r.Int(slot, where, "amount", 1, s.amount) || !r.Chance(slot, where, "chance", s.chance)) {
            return false;
        }
    }
    return true;
}

bool ReadCourse(Reader& r, const nlohmann::json& doc, Tuning::CoursePhysics& c) {
    // Serves both as the key to look up and as the prefix of every error path, as in
    // "course.spike_size.height".
    const char* where = "course";
    const nlohmann::json& course = doc.at(where);
    // A new field needs its key in this list and a read below. Listed but not read, it would be
    // demanded from the file and then ignored, leaving the default; read but not listed, a
    // document containing it would be refused.
    return r.Keys(course, where,
                  {"wall_material", "obstacle_material", "mover_material", "block_size", "round_radius", "spike_size",
                   "jumping_block_size", "jumping_power", "coin_radius", "creeper_size", "platform_size", "rock_radius",
                   "half_width", "goal_line_height", "side_wall_size", "side_wall_offset", "death_zone_size"}) &&
           r.Material(course, where, "wall_material", c.wallMaterial) &&
           r.Material(course, where, "obstacle_material", c.obstacleMaterial) &&
           r.Material(course, where, "mover_material", c.moverMaterial) &&
           r.Size(course, where, "block_size", c.blockSize) &&
           r.Positive(course, where, "round_radius", c.roundRadius) &&
           r.Size(course, where, "spike_size", c.spikeSize) &&
           r.Size(course, where, "jumping_block_size", c.jumpingBlockSize) &&
           r.Positive(course, where, "jumping_power", c.jumpingPower) &&
           r.Positive(course, where, "coin_radius", c.coinRadius) &&
           r.Size(course, where, "creeper_size", c.creeperSize) &&
           r.Size(course, where, "platform_size", c.platformSize) &&
           r.Positive(course, where, "rock_radius", c.rockRadius) &&
           r.Positive(course, where, "half_width", c.halfWidth) &&
           r.Positive(course, where, "goal_line_height", c.goalLineHeight) &&
           r.Size(course, where, "side_wall_size", c.sideWallSize) &&
           r.Positive(course, where, "side_wall_offset", c.sideWallOffset) &&
           r.Size(course, where, "death_zone_size", c.deathZoneSize);
}

bool ReadFrog(Reader& r, const nlohmann::json& doc, Tuning::FrogPhysics& f) {
    const char* where = "frog";
    const nlohmann::json& frog = doc.at(where);
    // Gravity scale and drag may be 0, which turns the effect off, while mass and collider radius
    // must be above 0.
    return r.Keys(frog, where, {"mass", "gravity_scale", "drag", "collider_radius", "material"}) &&
           r.Positive(frog, where, "mass", f.mass) && r.NotNegative(frog, where, "gravity_scale", f.gravityScale) &&
           r.NotNegative(frog, where, "drag", f.drag) && r.Positive(frog, where, "collider_radius", f.colliderRadius) &&
           r.Material(frog, where, "material", f.material);
}

}  // namespace

// Hands out the one shared object, so a reference kept by a caller shows the new values after an
// `Install`.
const Tuning& Tuning::Current() { return g_current; }

// Copies the whole set without checking it; the ranges are enforced only in `ParseTuning`.
void Tuning::Install(const Tuning& tuning) { g_current = tuning; }

std::optional<Tuning> ParseTuning(const nlohmann::json& doc, std::string* error) {
    Reader r;
    Tuning t;
    // One chain that ends at the first false. The root's `Keys` has to lead, because indexing a
    // const document with an absent key is undefined; likewise the shop's keys are checked before
    // its prices are read.
    bool ok =
        r.Keys(doc, "",
               {"stage_clear_jewels", "daily_mission_jewels", "daily_reward", "wheel", "shop", "course", "frog"}) &&
        r.Int(doc, "", "stage_clear_jewels", 0, t.stageClearJewels) &&
        r.Int(doc, "", "daily_mission_jewels", 0, t.dailyMissionJewels) && ReadDailyRewards(r, doc, t) &&
        ReadWheel(r, doc, t) &&
        r.Keys(doc["shop"], "shop", {"special_price", "minimum_price", "price_step", "normal_multiplier"}) &&
        r.Int(doc["shop"], "shop", "special_price", 0, t.specialSkinPrice) &&
        r.Int(doc["shop"], "shop", "minimum_price", 0, t.minimumPrice) &&
        r.Int(doc["shop"], "shop", "price_step", 0, t.priceStep) &&
        r.Int(doc["shop"], "shop", "normal_multiplier", 1, t.normalPriceMultiplier) && ReadCourse(r, doc, t.course) &&
        ReadFrog(r, doc, t.frog);
    // `t` may be half filled by now, so it is discarded and only the error leaves, if the caller
    // asked for one.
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
    // The last argument turns exceptions off, so bad syntax or an empty file comes back as a
    // discarded value. Without the test below, it would be reported as a document that is not an
    // object.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "is not JSON";
        return std::nullopt;
    }
    return ParseTuning(doc, error);
}

}  // namespace moonhop
