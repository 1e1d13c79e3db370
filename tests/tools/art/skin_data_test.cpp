#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/asset_archive.h"
#include "game/skins/skin_data_asset.h"
#include "tools/art/sprite_references.h"

namespace {

using moonhop::LoadSkinDataAsset;
using moonhop::art_check::EverySkinIdx;

class SkinData : public ::testing::Test {
protected:
    void SetUp() override { engine::AssetArchive::SetRoot(MOONHOP_BIN_DIR); }
    void TearDown() override { engine::AssetArchive::UnloadAll(); }
};

// Read from the packed archive, as the game reads them: a record missing from the pack or
// numbered wrong would give a shop slot the wrong skin.
TEST_F(SkinData, EverySkinLoadsFromThePackedArchiveUnderItsOwnNumber) {
    for (int idx : EverySkinIdx()) {
        std::string name = "FrogSkin_" + std::to_string(idx);
        auto skin = LoadSkinDataAsset(name);
        ASSERT_TRUE(skin) << name << " did not load";
        EXPECT_EQ(skin->skinIdx, idx) << name;
        EXPECT_EQ(skin->skinName, name);
        // Special skins (100 up) are the ones with their own trail, bought with jewels.
        EXPECT_EQ(skin->hasCustomTrail, idx >= 100) << name;
    }
}

// A stray record (a typo'd number, a leftover) would be a skin no shop slot shows.
TEST_F(SkinData, TheArchiveHoldsNoOtherSkinRecords) {
    auto archive = engine::AssetArchive::Open("assetbundle/data");
    ASSERT_TRUE(archive);
    std::vector<std::string> expected;
    for (int idx : EverySkinIdx()) expected.push_back("FrogSkin_" + std::to_string(idx));
    std::vector<std::string> names;
    for (const std::string& name : archive->AssetNames(".json"))
        if (name.rfind("FrogSkin_", 0) == 0) names.push_back(name);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

}  // namespace
