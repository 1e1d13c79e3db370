/*
 * Reads a small JSON settings file and checks single numbers in it. Failures come back as text in
 * `problem` and leave the caller a usable result: an empty object from the file reader, an
 * unchanged `out` from the number reader.
 */
#include "platform/desktop/tester_settings_file.h"

#include <cmath>
#include <cstdio>

#include "engine/storage/atomic_file.h"

namespace moonhop {

namespace {
// A few keys; anything far larger is not a tester's settings file.
constexpr std::uintmax_t MAX_SETTINGS_BYTES = 64u << 10;

std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
}  // namespace

nlohmann::json ReadTesterSettingsFile(const std::filesystem::path& file, std::string* problem) {
    engine::StoredFile stored = engine::ReadStoredFile(file, MAX_SETTINGS_BYTES);
    // Must come before the general failure test, or a tester without the file would get a message.
    if (stored.status == engine::StoredFile::Status::Missing) return nlohmann::json::object();
    if (stored.status != engine::StoredFile::Status::Read) {
        *problem = stored.error;
        return nlohmann::json::object();
    }
    nlohmann::json json = nlohmann::json::parse(stored.bytes, nullptr, false);
    if (json.is_object()) return json;
    *problem = "not a JSON object";
    return nlohmann::json::object();
}

bool ReadBoundedNumber(const nlohmann::json& json, std::string_view key, double most, double& out,
                       std::string* problem) {
    const auto it = json.find(key);
    if (it == json.end()) return true;
    // The type test comes first because get<double>() throws on a string. Both ends count: with
    // `most` at 600, 600 passes and 600.5 does not.
    const bool inRange =
        it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0 && it->get<double>() <= most;
    if (!inRange) {
        *problem = "\"" + std::string(key) + "\" must be a number from 0 to " + Shown(most);
        return false;
    }
    out = it->get<double>();
    return true;
}

}  // namespace moonhop
