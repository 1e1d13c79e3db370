/*
 * Checks how player progress is loaded, changed and written through the game manager, from
 * first-run defaults to purchases and the restoring of a saved course. Tests put a progress file
 * or a saved course in place, let the manager load it or enter READY, and compare its getters or
 * the file read back with LoadProgressFile. Writes wait for the end of a frame, so a test that
 * expects a change in the file runs Frames(1) first.
 */
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_fixture.h"
#include "game/nrbf/nrbf.h"
#include "game/save/progress_file.h"
#include "support/game_manager_probe.h"

namespace moonhop::testing {
namespace {

class GameManagerProgress : public GameManagerScene {};

TEST_F(GameManagerProgress, FirstRunStartsFromDefaultsAndWritesNothing) {
    gm->LoadPlayerData();
    EXPECT_EQ(gm->CurrStage(), 1);
    EXPECT_EQ(gm->CurrCoin(), 0);
    EXPECT_EQ(gm->CurrJewel(), 0);
    ASSERT_EQ(gm->CurrSkinData().size(), 1u);
    EXPECT_EQ(gm->CurrSkinData()[0].skinName, "FrogSkin_0");
    EXPECT_EQ(gm->SkinIdx(), 0);
    // Loading alone must not create the file; the first write follows a change, here the five
    // coins below.
    EXPECT_FALSE(std::filesystem::exists(gm->Progress().progressFilePath));
    gm->GetCoin(5);
    Frames(1);  // saves are written as the frame ends
    EXPECT_TRUE(std::filesystem::exists(gm->Progress().progressFilePath));
}

TEST_F(GameManagerProgress, ASaveBeforeAnyLoadLeavesTheStoredProgress) {
    // Written directly with SaveProgressFile, so the manager itself has loaded nothing when
    // GetJewel asks for a save.
    PlayerData stored;
    stored.currStage = 42;
    stored.currCoin = 900;
    stored.currSkinData.push_back({0, "FrogSkin_0", false});
    ASSERT_TRUE(SaveProgressFile(gm->Progress().progressFilePath, stored));
    gm->GetJewel(3);  // saves: but nothing has been loaded yet
    EXPECT_EQ(LoadProgressFile(gm->Progress().progressFilePath).playerData.currStage, 42);
    gm->LoadPlayerData();
    EXPECT_EQ(gm->CurrStage(), 42);
    EXPECT_EQ(gm->CurrCoin(), 900);
}

TEST_F(GameManagerProgress, LegacySpecialSkinNumbersAreConverted) {
    struct Case {
        int saved;
        bool trail;
        int loaded;
    };
    // With the trail flag set, 22, 23 and 27 move up by 78, so 23 becomes 101. 21 and 28 lie just
    // outside that range and stay as they are, and so does 23 without the flag.
    for (auto c : {Case{23, true, 101}, Case{22, true, 100}, Case{27, true, 105}, Case{23, false, 23},
                   Case{28, true, 28}, Case{21, true, 21}}) {
        auto skins = ProgressStore::ConvertSavedSkins({{c.saved, "s", c.trail}});
        EXPECT_EQ(skins[0].skinIdx, c.loaded) << c.saved << " " << c.trail;
    }
}

TEST_F(GameManagerProgress, ACloudCopyWithoutSkinsGetsTheStarterAndALocalOneDoesNot) {
    PlayerData cloud;
    cloud.currStage = 7;
    gm->LoadPlayerData(cloud);
    EXPECT_EQ(gm->CurrStage(), 7);
    ASSERT_EQ(gm->CurrSkinData().size(), 1u);
    ASSERT_TRUE(SaveProgressFile(gm->Progress().progressFilePath, cloud));
    // The load replaces the skin list as a whole: the starter added by the cloud load above is
    // gone afterwards.
    gm->LoadPlayerData();
    EXPECT_TRUE(gm->CurrSkinData().empty()) << "a local file without skins loads with none";
}

TEST_F(GameManagerProgress, ARestoredCourseHidesTakenCoinsAndAMismatchedListChangesNothing) {
    gm->LoadPlayerData();
    // Has to follow the load, which sets the stage itself.
    gm->Progress().SetCurrStage(33);
    // One entry for each path: three flags that match coinsPerPattern, two flags that do not, and
    // index 99, for which MakePool builds no pattern.
    GameManagerProbe::SetSavedCourse(
        *gm, {
                 {PatternType::NORMAL, 4, 0, true, std::vector<bool>{true, false, true}},
                 {PatternType::FEVER, 7, 1, false, std::vector<bool>{true, true}},  // wrong length
                 {PatternType::HARD, 99, 2, false, std::nullopt},                   // not in the archive
             });
    gm->SetState(PlayerState::READY);
    auto course = Course();
    ASSERT_EQ(course.size(), 2u) << "the missing pattern is skipped";
    EXPECT_EQ(course[0]->Object().Name(), "Pattern_Normal_4");
    // An inversed pattern is mirrored by a scale of -1 in x.
    EXPECT_FLOAT_EQ(course[0]->Object().transform().LocalScale().x, -1.0f);
    std::vector<bool> states;
    // Flags and coins are matched by position, so the order of Coins() must agree with the order
    // of the saved list.
    for (auto* coin : course[0]->Coins()) states.push_back(coin->IsAqcuired());
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
    // Two flags for three coins are dropped as a whole, not applied to the first two coins.
    for (auto* coin : course[1]->Coins()) EXPECT_FALSE(coin->IsAqcuired());

    // The save writes the coins' states back, in course order.
    gm->GetCoin(1);
    Frames(1);
    auto saved = LoadProgressFile(gm->Progress().progressFilePath);
    ASSERT_TRUE(saved.playerData.currPatternData.has_value());
    // Only patterns that exist are written, so the entry for index 99 has left the save.
    ASSERT_EQ(saved.playerData.currPatternData->size(), 2u);
    EXPECT_EQ((*saved.playerData.currPatternData)[0].coinsAcquired, (std::vector<bool>{true, false, true}));
    EXPECT_EQ((*saved.playerData.currPatternData)[0].patternTypeSubIdx, 4);
    EXPECT_TRUE((*saved.playerData.currPatternData)[0].isInversed);
}

class GameManagerProgressWithAGap : public GameManagerScene {
protected:
    // The constructor runs before SetUp, so the replaced pool is there before the manager can ask
    // for it.
    GameManagerProgressWithAGap() {
        loadPool = [](PatternType type) {
            auto pool = MakePool(type);
            // Erasing moves the later patterns down one place, so position and index part:
            // Pattern_Normal_5 now sits at position 4.
            if (type == PatternType::NORMAL) pool.erase(pool.begin() + 2);  // Pattern_Normal_2 left out at load
            return pool;
        };
    }
};

TEST_F(GameManagerProgressWithAGap, ARestoredCourseFindsItsPatternsByNameWhenOneIsLeftOut) {
    gm->LoadPlayerData();
    gm->Progress().SetCurrStage(33);
    GameManagerProbe::SetSavedCourse(
        *gm, {
                 {PatternType::NORMAL, 5, 0, false, std::vector<bool>{false, true, false}},
                 {PatternType::NORMAL, 2, 1, false, std::nullopt},   // the one left out
                 {PatternType::NORMAL, 14, 2, false, std::nullopt},  // the last one, now at position 13
             });
    gm->SetState(PlayerState::READY);
    auto course = Course();
    ASSERT_EQ(course.size(), 2u);
    // A lookup by position would find Pattern_Normal_6 here, since that is what position 5 now
    // holds.
    EXPECT_EQ(course[0]->Object().Name(), "Pattern_Normal_5");
    EXPECT_EQ(course[0]->GetPatternData().patternTypeSubIdx, 5);
    EXPECT_TRUE(course[0]->Coins()[1]->IsAqcuired());
    EXPECT_EQ(course[1]->Object().Name(), "Pattern_Normal_14");
}

TEST_F(GameManagerProgress, BuyingSpendsTheRightCurrencyAndSavesTheSkin) {
    gm->LoadPlayerData();
    gm->GetCoin(500);
    gm->GetJewel(40);
    // The coins pay for this skin, 500 - 300 = 200, and the jewels for the special one, 40 - 30 =
    // 10.
    gm->GetNewSkin({3, "FrogSkin_3", false}, 300);
    gm->GetNewSpecialSkin({101, "FrogSkin_101", true}, 30);
    EXPECT_EQ(gm->CurrCoin(), 200);
    EXPECT_EQ(gm->CurrJewel(), 10);
    EXPECT_TRUE(gm->IsInInventory(3));
    EXPECT_TRUE(gm->IsInInventory(101));
    EXPECT_FALSE(gm->IsInInventory(4));
    EXPECT_EQ(Count("\"ev\":\"save\""), 0) << "nothing is written in the middle of a frame";
    Frames(1);
    EXPECT_EQ(Count("\"ev\":\"save\""), 1) << "the frame's four saves are one write";
    auto saved = LoadProgressFile(gm->Progress().progressFilePath).playerData;
    // The starter skin comes first, then the two bought ones in the order of purchase.
    ASSERT_EQ(saved.currSkinData.size(), 3u);
    EXPECT_EQ(saved.currSkinData[2].skinIdx, 101);
    EXPECT_EQ(saved.currCoin, 200);
    EXPECT_NE(trace.find("\"event\":\"special_skin_purchase\""), std::string::npos)
        << "the special purchase is reported";
}

TEST_F(GameManagerProgress, TheTraceTellsWhereProgressCameFrom) {
    PlayerData stored;
    stored.currStage = 9;
    ASSERT_TRUE(SaveProgressFile(gm->Progress().progressFilePath, stored));
    gm->LoadPlayerData();
    EXPECT_EQ(gm->CurrStage(), 9);
    // The trace is matched as raw text, so the order of the keys and the lack of spaces are part
    // of the check.
    EXPECT_NE(trace.find("\"ev\":\"load\",\"from\":\"file\""), std::string::npos);
}

}  // namespace
}  // namespace moonhop::testing
