/*
 * Holds the codec to the golden pairs, a stream and the JSON of the same record. One parameterised
 * test goes from stream to JSON and the other from JSON to stream, so a fault in the reader cannot
 * be hidden by a matching one in the writer. The remaining tests check single values, leftover
 * bytes behind a record and names that are not valid UTF-8.
 */
#include <gtest/gtest.h>

#include "game/nrbf/canonical_json.h"
#include "game/nrbf/nrbf.h"
#include "golden.h"

namespace moonhop::nrbf {
namespace {

using moonhop::testing::GOLDEN_CASES;
using moonhop::testing::GoldenJson;
using moonhop::testing::GoldenSave;

class GoldenFile : public ::testing::TestWithParam<std::string_view> {};

TEST_P(GoldenFile, DecodesToItsJson) {
    const std::string bytes = GoldenSave(GetParam());
    ASSERT_FALSE(bytes.empty());
    const ReadResult read = ReadPlayerData(bytes);
    ASSERT_TRUE(read) << read.error;
    // The golden JSON files end in a newline that ToCanonicalJson does not add.
    EXPECT_EQ(ToCanonicalJson(*read.playerData) + "\n", GoldenJson(GetParam()));
}

TEST_P(GoldenFile, OurWriterGivesTheSameBytes) {
    const ReadResult record = FromCanonicalJson(GoldenJson(GetParam()));
    ASSERT_TRUE(record) << record.error;
    EXPECT_EQ(WritePlayerData(*record.playerData), GoldenSave(GetParam()));
}

// The parameters are string views, but gtest wants a std::string for the test name.
INSTANTIATE_TEST_SUITE_P(Nrbf, GoldenFile, ::testing::ValuesIn(GOLDEN_CASES),
                         [](const auto& test) { return std::string(test.param); });

TEST(GoldenFileValues, MidGameHoldsTheStoredNumbersAndNulls) {
    const ReadResult read = ReadPlayerData(GoldenSave("mid_game"));
    ASSERT_TRUE(read) << read.error;
    const PlayerData& data = *read.playerData;
    EXPECT_EQ(data.currStage, 37);
    EXPECT_EQ(data.rewardedAdFirstWatchTime, -1);
    ASSERT_EQ(data.currSkinData.size(), 3u);
    EXPECT_EQ(data.currSkinData[2], (TempSkinData{101, "FrogSkin_101", true}));
    ASSERT_TRUE(data.currPatternData.has_value());
    ASSERT_EQ(data.currPatternData->size(), 4u);
    EXPECT_EQ((*data.currPatternData)[1].patternType, PatternType::HARD);
    EXPECT_EQ((*data.currPatternData)[1].coinsAcquired, (std::vector<bool>{true, false, true}));
    // An empty coin array and a null one are different values: pattern 0 holds a vector without
    // elements, pattern 3 holds no vector.
    EXPECT_EQ((*data.currPatternData)[0].coinsAcquired, std::vector<bool>{});
    EXPECT_FALSE((*data.currPatternData)[3].coinsAcquired.has_value());
}

// A file overwritten in place by an older save keeps the tail of a longer record.
TEST(GoldenFileValues, BytesAfterTheMessageEndAreIgnored) {
    const std::string shortRecord = GoldenSave("first_run");
    std::string file = GoldenSave("mid_game");
    // If the first record were not longer, no tail would be left and the test would prove nothing.
    ASSERT_GT(file.size(), shortRecord.size());
    file.replace(0, shortRecord.size(), shortRecord);
    const ReadResult read = ReadPlayerData(file);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(ToCanonicalJson(*read.playerData) + "\n", GoldenJson("first_run"));
}

// Whatever the game hands the writer, the file must load again: a name that is not UTF-8
// is written with replacement characters rather than as bytes our reader refuses.
TEST(Writer, ANameThatIsNotUtf8IsWrittenReadably) {
    PlayerData data;
    data.currSkinData.push_back({1, "Frog\xff\xc3", false});
    const ReadResult read = ReadPlayerData(WritePlayerData(data));
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.playerData->currSkinData.size(), 1u);
    // Both 0xff and the cut-off 0xc3 become U+FFFD, which is the three bytes ef bf bd, so the name
    // grows from 6 bytes to 10.
    EXPECT_EQ(read.playerData->currSkinData[0].skinName, "Frog\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
}  // namespace moonhop::nrbf
