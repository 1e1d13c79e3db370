/*
 * Turns pattern documents into templates that build a course pattern on demand. Loading a pool
 * opens its archive and checks each document in full, so a bad one is logged and skipped before
 * anything is built. A good one becomes a recipe that adds a PatternGroup to the root and then
 * runs the registered builder of each piece. Builders must therefore be registered before pools
 * are loaded, or their pieces are refused as unknown.
 */
#include "game/stage/pattern_template.h"

#include <map>

#include "engine/assets/asset_archive.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/stage/pattern_group.h"
#include "vocabulary/enum_names.h"

namespace moonhop {

namespace {
// A function-local static is constructed on first use, so registering works even during static
// initialisation. The transparent comparator lets Find search by string_view without making a
// string.
std::map<std::string, PieceBuilder, std::less<>>& Builders() {
    static std::map<std::string, PieceBuilder, std::less<>> builders;
    return builders;
}

std::optional<PatternType> PoolFromName(std::string_view name) {
    for (PatternType t :
         {PatternType::EASY, PatternType::NORMAL, PatternType::HARD, PatternType::FEVER, PatternType::START}) {
        if (ToString(t) == name) return t;
    }
    return std::nullopt;
}

// The result is false in every case, so a check can report and leave in one return statement.
bool Fail(std::string* error, std::string_view source, const std::string& why) {
    if (error) *error = std::string(source) + ": " + why;
    return false;
}

std::nullopt_t Reject(std::string* error, std::string_view source, const std::string& why) {
    Fail(error, source, why);
    return std::nullopt;
}

// Stops at the first bad piece and names it by its index from 0. Only type, x and y are checked
// here; other fields of an entry reach the builder unchecked.
bool CheckPieces(const nlohmann::json& pieces, std::string_view source, std::string* error) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto& p = pieces[i];
        std::string where = "piece " + std::to_string(i);
        if (!p.is_object()) return Fail(error, source, where + " is not an object");
        if (!p.contains("type") || !p["type"].is_string()) return Fail(error, source, where + " has no \"type\"");
        std::string type = p["type"];
        if (!PieceRegistry::Find(type)) return Fail(error, source, where + " has the unknown type \"" + type + "\"");
        for (const char* axis : {"x", "y"}) {
            if (!p.contains(axis) || !p[axis].is_number()) {
                return Fail(error, source, where + " (" + type + ") needs a number \"" + axis + "\"");
            }
        }
    }
    return true;
}
}  // namespace

void PieceRegistry::Register(std::string type, PieceBuilder builder) {
    // Assignment means that registering a type again replaces its earlier builder.
    Builders()[std::move(type)] = std::move(builder);
}

// Gives null for an unknown type. The pointer refers into the map, whose entries do not move when
// others are added.
const PieceBuilder* PieceRegistry::Find(std::string_view type) {
    auto it = Builders().find(type);
    return it == Builders().end() ? nullptr : &it->second;
}

std::vector<std::string> PieceRegistry::Types() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

std::string_view PatternArchiveName(PatternType type) {
    static const char* kNames[] = {"easy", "normal", "hard", "fever", "start"};
    // The enum value is the index, so the names must stay in the enum's order. A value outside 0
    // to 4 gives an empty name.
    int i = static_cast<int>(type);
    return i >= 0 && i < 5 ? kNames[i] : "";
}

std::optional<engine::Template> PatternTemplateFromJson(const nlohmann::json& doc, std::string_view source,
                                                        std::string* error) {
    if (!doc.is_object()) return Reject(error, source, "not a JSON object");
    if (!doc.contains("name") || !doc["name"].is_string()) return Reject(error, source, "needs \"name\"");
    // A missing pool, one that is not text and an unknown name all end as nullopt and share the
    // message below.
    auto pool =
        doc.contains("pool") && doc["pool"].is_string() ? PoolFromName(doc["pool"].get<std::string>()) : std::nullopt;
    if (!pool) return Reject(error, source, "\"pool\" must be EASY, NORMAL, HARD, FEVER or START");
    if (!doc.contains("number") || !doc["number"].is_number_integer() || doc["number"].get<int>() < 0) {
        return Reject(error, source, "needs a whole \"number\" from 0");
    }
    if (!doc.contains("pieces") || !doc["pieces"].is_array()) return Reject(error, source, "needs a \"pieces\" list");
    if (!CheckPieces(doc["pieces"], source, error)) return std::nullopt;

    PatternType type = *pool;
    int number = doc["number"].get<int>();
    // The recipe keeps its own copy of the pieces: templates outlive the archive they came from.
    auto pieces = std::make_shared<const nlohmann::json>(doc["pieces"]);
    // Type, number and the shared pointer are captured by value, so copies of the recipe share one
    // read-only piece list and need neither the document nor the archive.
    return engine::Template{doc["name"].get<std::string>(), [type, number, pieces](engine::GameObject& root) {
                                auto& group = root.AddComponent<PatternGroup>();
                                group._PatternData.patternType = type;
                                group._PatternData.patternTypeSubIdx = number;
                                for (const auto& entry : *pieces) {
                                    // The builder is looked up anew for each build, so a type
                                    // registered again after loading uses its newer builder.
                                    if (const auto* build = PieceRegistry::Find(entry["type"].get<std::string>())) {
                                        (*build)(root, entry);
                                    }
                                }
                            }};
}

std::vector<engine::Template> LoadPatternPool(PatternType type) {
    std::vector<engine::Template> pool;
    auto archive = engine::AssetArchive::Open("assetbundle/pattern/" + std::string(PatternArchiveName(type)));
    if (!archive) return pool;
    for (const auto& [name, doc] : archive->LoadAllJson()) {
        std::string error;
        if (auto tmpl = PatternTemplateFromJson(doc, archive->Path() + "/" + name, &error)) {
            pool.push_back(std::move(*tmpl));
        } else {
            engine::log::Error("pattern left out: " + error);
        }
    }
    return pool;
}

}  // namespace moonhop
