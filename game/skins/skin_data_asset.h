#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/skin_data.h"

namespace moonhop {

/// A skin from its data document {"skinIdx":0,"skinName":"…","hasCustomTrail":false};
/// nothing (with the reason) when a field is missing or of the wrong kind.
std::optional<SkinData> SkinDataFromJson(const nlohmann::json& doc, std::string* error);

/// A skin asset ("FrogSkin_0" …) from the skin-data archive "assetbundle/data".
std::optional<SkinData> LoadSkinDataAsset(std::string_view name);

/// Every skin asset of the skin-data archive ("FrogSkin_…"), in the archive's order; a
/// damaged one is reported and left out.
std::vector<SkinData> LoadAllSkinDataAssets();

}  // namespace moonhop
