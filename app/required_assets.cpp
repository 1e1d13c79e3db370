#include "app/required_assets.h"

#include <filesystem>
#include <string_view>

#include "engine/assets/asset_archive.h"
#include "engine/storage/atomic_file.h"
#include "engine/text/localization.h"
#include "game/stage/pattern_template.h"

namespace moonhop {

namespace {
constexpr const char* LOCALIZATION_TABLE = "i18n/terms.csv";
}  // namespace

std::string CheckRequiredAssets(const std::string& assetsDir) {
    // Without any of these the game would come up broken (no course, no frog, no screens)
    // or lock up later (an animation that never ends): better not to start at all.
    std::vector<std::string> archives = {"assetbundle/images", "assetbundle/materials", "assetbundle/data",
                                         "assetbundle/anim", "assetbundle/logo"};
    for (PatternType type :
         {PatternType::EASY, PatternType::NORMAL, PatternType::HARD, PatternType::FEVER, PatternType::START}) {
        archives.push_back("assetbundle/pattern/" + std::string(PatternArchiveName(type)));
    }
    for (const auto& archive : archives) {
        if (std::string problem = engine::AssetArchive::Verify(archive); !problem.empty()) return problem;
    }
    const auto table = engine::ReadStoredFile(std::filesystem::path(assetsDir) / LOCALIZATION_TABLE,
                                              engine::Localization::MAX_TABLE_BYTES);
    if (table.status == engine::StoredFile::Status::Missing) return std::string(LOCALIZATION_TABLE) + ": not found";
    if (table.status != engine::StoredFile::Status::Read) return std::string(LOCALIZATION_TABLE) + ": " + table.error;
    return {};
}

}  // namespace moonhop
