/*
 * Reads skin records out of the JSON documents in the skin-data archive. The bulk loader lists the
 * archive's names, keeps those with the skin prefix and passes each to the single loader, which
 * opens the archive again and validates the document. A document that fails is logged and yields
 * nothing, so the rest still load.
 */
#include "game/skins/skin_data_asset.h"

#include "engine/assets/asset_archive.h"
#include "engine/core/log.h"

namespace moonhop {

std::optional<SkinData> SkinDataFromJson(const nlohmann::json& doc, std::string* error) {
    // Each key is tested with contains before it is indexed, because operator[] on a const JSON
    // object must not be given a missing key. A number written as 1.0 counts as a float and is
    // refused.
    if (!doc.is_object() || !doc.contains("skinIdx") || !doc["skinIdx"].is_number_integer() ||
        !doc.contains("skinName") || !doc["skinName"].is_string() || !doc.contains("hasCustomTrail") ||
        !doc["hasCustomTrail"].is_boolean()) {
        if (error) *error = "needs \"skinIdx\" (whole number), \"skinName\" (text) and \"hasCustomTrail\" (true/false)";
        return std::nullopt;
    }
    return SkinData{doc["skinIdx"].get<std::int32_t>(), doc["skinName"].get<std::string>(),
                    doc["hasCustomTrail"].get<bool>()};
}

namespace {
constexpr std::string_view SKIN_ASSET_PREFIX = "FrogSkin_";
}

std::optional<SkinData> LoadSkinDataAsset(std::string_view name) {
    auto archive = engine::AssetArchive::Open("assetbundle/data");
    if (!archive) return std::nullopt;
    nlohmann::json doc = archive->LoadJson(name);
    if (doc.is_null()) return std::nullopt;  // the archive has reported it
    std::string error;
    auto skin = SkinDataFromJson(doc, &error);
    if (!skin) engine::log::Error("assetbundle/data/" + std::string(name) + ": " + error);
    return skin;
}

std::vector<SkinData> LoadAllSkinDataAssets() {
    std::vector<SkinData> skins;
    auto archive = engine::AssetArchive::Open("assetbundle/data");
    if (!archive || !archive->IsOpen()) return skins;
    for (const std::string& name : archive->AssetNames(".json")) {
        if (!name.starts_with(SKIN_ASSET_PREFIX)) continue;
        if (auto skin = LoadSkinDataAsset(name)) skins.push_back(*skin);
    }
    return skins;
}

}  // namespace moonhop
