/*
 * Turns a JSON document of colour lists and overlay presets into parallel tables, where one index
 * picks the same look in each of them. Load opens the data archive, passes the document to
 * FromJson and falls back to Default when any of these steps fails, so its caller gets a table
 * with at least one look. FromJson reads the tables one after another, stops at the first fault
 * and compares the lengths last.
 */
#include "playfield/background/stage_look_table.h"

#include <regex>

#include "engine/assets/asset_archive.h"
#include "engine/core/log.h"

namespace moonhop {

namespace {
constexpr const char* ASSET = "stage_looks";

// The whole string has to match: "#241f5a" and "#1c2358e6" pass, while "241f5a", "#fff" and seven
// digits fail. The pattern is static, so it is compiled on the first call only.
bool IsHexColour(const nlohmann::json& v) {
    if (!v.is_string()) return false;
    static const std::regex pattern("#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})");
    return std::regex_match(v.get<std::string>(), pattern);
}

// Writes through `error` without a null check, so callers must pass a real string. Entries read
// before a bad one stay in `out`; FromJson drops the whole table in that case.
bool ReadColours(const nlohmann::json& doc, const char* key, std::vector<engine::Color>& out, std::string* error) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->empty()) {
        *error = std::string("\"") + key + "\" needs a list of colours (\"#RRGGBB\" or \"#RRGGBBAA\")";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        if (!IsHexColour(entry)) {
            *error = std::string("\"") + key + "\" entry " + std::to_string(i) +
                     " is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
            return false;
        }
        out.push_back(engine::Color::FromHex(entry.get<std::string>().c_str()));
    }
    return true;
}

bool ReadPresets(const nlohmann::json& doc, std::vector<OffsetPreset>& out, std::string* error) {
    auto it = doc.find("offsetPreset");
    if (it == doc.end() || !it->is_array() || it->empty()) {
        *error = "\"offsetPreset\" needs a list of [x, y, z, w] numbers";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& e = (*it)[i];
        bool ok = e.is_array() && e.size() == 4;
        // `ok` in the loop condition keeps e[k] from being evaluated when the entry is not an
        // array of exactly four.
        for (size_t k = 0; ok && k < 4; ++k) ok = e[k].is_number();
        if (!ok) {
            *error = "\"offsetPreset\" entry " + std::to_string(i) + " is not four numbers [x, y, z, w]";
            return false;
        }
        out.push_back({e[0].get<float>(), e[1].get<float>(), e[2].get<float>(), e[3].get<float>()});
    }
    return true;
}
}  // namespace

std::optional<StageLookTable> StageLookTable::FromJson(const nlohmann::json& doc, std::string* error) {
    std::string local;
    // Callers may pass null for `error`; the local string then takes the message, so the readers
    // have somewhere to write.
    std::string& why = error ? *error : local;
    if (!doc.is_object()) {
        why = "needs an object of colour tables";
        return std::nullopt;
    }
    StageLookTable t;
    // The chain stops at the first reader that fails, so `why` keeps that table's message and no
    // later one overwrites it.
    if (!ReadColours(doc, "bgColors", t.bgColors, &why) || !ReadColours(doc, "gmColors_up", t.gmColors_up, &why) ||
        !ReadColours(doc, "gmColors_down", t.gmColors_down, &why) || !ReadPresets(doc, t.offsetPreset, &why) ||
        !ReadColours(doc, "cloudColors_body", t.cloudColors_body, &why) ||
        !ReadColours(doc, "cloudColors_edge", t.cloudColors_edge, &why) ||
        !ReadColours(doc, "lotusColors", t.lotusColors, &why)) {
        return std::nullopt;
    }
    // The background list sets the number of looks, and it is at least 1 because empty lists were
    // refused above. With 3 background colours and 2 lotus colours the document is rejected, and
    // the message names "lotusColors", 2 and 3.
    const size_t n = t.bgColors.size();
    const std::pair<const char*, size_t> sizes[] = {
        {"gmColors_up", t.gmColors_up.size()},           {"gmColors_down", t.gmColors_down.size()},
        {"offsetPreset", t.offsetPreset.size()},         {"cloudColors_body", t.cloudColors_body.size()},
        {"cloudColors_edge", t.cloudColors_edge.size()}, {"lotusColors", t.lotusColors.size()}};
    for (const auto& [name, size] : sizes) {
        if (size != n) {
            why = std::string("\"") + name + "\" has " + std::to_string(size) + " entries but \"bgColors\" has " +
                  std::to_string(n) + ": every table needs one entry per look";
            return std::nullopt;
        }
    }
    return t;
}

StageLookTable StageLookTable::Default() {
    // the night look: deep sky, lilac haze, pale clouds
    StageLookTable t;
    t.bgColors = {engine::Color::FromHex("#241f5a")};
    // The last two digits are alpha: e6 is 230 of 255, about 90 percent, and 80 below is 128,
    // about half.
    t.gmColors_up = {engine::Color::FromHex("#1c2358e6")};
    t.gmColors_down = {engine::Color::FromHex("#4a3f9480")};
    t.offsetPreset = {{-1.0f, 11.0f, -2.0f, 8.0f}};
    t.cloudColors_body = {engine::Color::FromHex("#dcd6f4")};
    t.cloudColors_edge = {engine::Color::FromHex("#9a90d8")};
    t.lotusColors = {engine::Color::FromHex("#c8c8f4")};
    return t;
}

StageLookTable StageLookTable::Load() {
    auto archive = engine::AssetArchive::Open("assetbundle/data");
    if (!archive) {
        engine::log::Once("stage_looks", engine::LogLevel::Warning,
                          "assetbundle/data is missing: the stages keep one built-in look");
        return Default();
    }
    nlohmann::json doc = archive->LoadJson(ASSET);
    // A null document is caught before FromJson, which would otherwise report it as not being an
    // object.
    if (doc.is_null()) {
        engine::log::Once("stage_looks", engine::LogLevel::Warning,
                          "assetbundle/data/stage_looks.json is missing or damaged: the stages keep one built-in look");
        return Default();
    }
    std::string error;
    auto table = FromJson(doc, &error);
    if (!table) {
        engine::log::Once("stage_looks", engine::LogLevel::Warning,
                          "assetbundle/data/stage_looks.json: " + error + "; the stages keep one built-in look");
        return Default();
    }
    return *table;
}

}  // namespace moonhop
