/*
 * Turns achievement records into JSON text and back. Decoding parses the whole text, then walks
 * the list, and each field goes through a helper that returns a usable value and adds to one
 * shared count when the kind is wrong. That count becomes a message at the end, so records and a
 * message can come back together. Encoding writes the same keys the helpers look up, so both
 * directions have to change together.
 */
#include "platform/desktop/achievement_records_file.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace moonhop {

namespace {
// Counts the fields present with a value of the wrong kind.
int StepsOf(const nlohmann::json& entry, int& wrong) {
    const auto it = entry.find("steps");
    if (it == entry.end()) return 0;
    // Signed and unsigned integers both pass this test; 12.0 and "12" do not, and are counted.
    if (!it->is_number_integer()) {
        ++wrong;
        return 0;
    }
    // Unsigned values above every int, and negative ones, are no count of steps.
    if (it->is_number_unsigned()) return static_cast<int>(std::min<std::uint64_t>(it->get<std::uint64_t>(), INT32_MAX));
    return static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 0, INT32_MAX));
}

double PercentOf(const nlohmann::json& entry, int& wrong) {
    const auto it = entry.find("percent");
    if (it == entry.end()) return 0;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        ++wrong;
        return 0;
    }
    // A number out of range is clamped and not counted: 130 becomes 100, -5 becomes 0.
    return std::clamp(it->get<double>(), 0.0, 100.0);
}

bool CompletedOf(const nlohmann::json& entry, int& wrong) {
    const auto it = entry.find("completed");
    if (it == entry.end()) return false;
    if (!it->is_boolean()) {
        ++wrong;
        return false;
    }
    return it->get<bool>();
}

std::int64_t LastReportedOf(const nlohmann::json& entry, int& wrong) {
    const auto it = entry.find("lastReported");
    if (it == entry.end()) return 0;
    // The parser keeps non-negative integers as unsigned, so a time above INT64_MAX is caught
    // here, before the signed read below could turn it negative.
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<std::uint64_t>() > INT64_MAX)) {
        ++wrong;
        return 0;
    }
    return std::max<std::int64_t>(0, it->get<std::int64_t>());
}
}  // namespace

std::optional<AchievementRecords> DecodeAchievementRecords(std::string_view bytes,
                                                           const std::function<bool(std::string_view)>& known,
                                                           std::string* error) {
    // With exceptions off, malformed text gives a discarded value, which is no object and so is
    // refused like any wrong shape.
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    const auto list = json.is_object() ? json.find("records") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        *error = "not a list of achievement records";
        return std::nullopt;
    }
    AchievementRecords records;
    int wrong = 0;
    for (const auto& entry : *list) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("id");
        if (id == entry.end() || !id->is_string() || !known(id->get_ref<const std::string&>())) continue;
        AchievementRecord record;
        record.id = id->get<std::string>();
        record.currentSteps = StepsOf(entry, wrong);
        record.completed = CompletedOf(entry, wrong);
        record.percentCompleted = PercentOf(entry, wrong);
        record.lastReportedUnix = LastReportedOf(entry, wrong);
        // When two entries carry the same id, the later one wins.
        records[record.id] = record;
    }
    // `error` is left untouched when nothing was wrong, so the caller should pass it in empty.
    if (wrong > 0) *error = std::to_string(wrong) + " field(s) of the wrong kind, taken as their defaults";
    return records;
}

std::string EncodeAchievementRecords(const AchievementRecords& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, record] : records) {
        list.push_back({{"id", id},
                        {"steps", record.currentSteps},
                        {"completed", record.completed},
                        {"percent", record.percentCompleted},
                        {"lastReported", record.lastReportedUnix}});
    }
    return nlohmann::json{{"records", list}}.dump(1);
}

}  // namespace moonhop
