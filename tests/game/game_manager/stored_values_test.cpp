// Progress files the game did not write itself: values out of range, a course that cannot be
// played, a file this process may not read.
#include <climits>
#include <filesystem>

#include "game/game_manager/game_manager_fixture.h"
#include "game/save/progress_file.h"
#include "support/unprivileged.h"

namespace moonhop::testing {
namespace {

// Stage and course are repaired independently of the coins and skins, so each test writes a file
// at the manager's own progress path, loads it through the manager, and checks the damaged part
// and the rest separately.
class StoredValues : public GameManagerScene {};

// Only the type and the slot differ between records, so a refused course in the cases below is
// refused for its types, its slots or its length.
PatternData Record(PatternType type, int slot) { return {type, 1, slot, false, std::nullopt}; }

// With oneSlot each record lands in slot 0; otherwise the slots run from 0 to count - 1, so a
// stack of 1000 reaches slot 999.
std::vector<PatternData> Stack(PatternType type, int count, bool oneSlot) {
    std::vector<PatternData> course;
    for (int i = 0; i < count; ++i) course.push_back(Record(type, oneSlot ? 0 : i));
    return course;
}

TEST_F(StoredValues, OutOfRangeStagesAndCoursesThatDoNotFitAreRebuiltKeepingTheRest) {
    struct Case {
        const char* what;
        int stage;
        std::vector<PatternData> course;
        int loadedStage;
        bool courseKept;
    };
    // A stage out of range is moved to the nearest playable one: INT_MAX becomes 1,000,000,000,
    // while -1 and 0 become 1. A bad course is dropped without touching a good stage, so the cases
    // at 40 still load as 40. Whether a type fits depends on the stage: START is kept at 5 and
    // refused at 40, EASY is kept at 12 and refused at 3.
    const Case cases[] = {
        {"a course that fits", 12, {Record(PatternType::EASY, 1), Record(PatternType::FEVER, 0)}, 12, true},
        {"a tutorial stage's start pattern", 5, {Record(PatternType::START, 0)}, 5, true},
        {"the highest 32-bit stage", INT_MAX, {Record(PatternType::EASY, 0)}, 1'000'000'000, false},
        {"stage -1, the no-stage marker", -1, {Record(PatternType::EASY, 0)}, 1, false},
        {"stage 0", 0, {}, 1, false},
        {"a thousand patterns", 40, Stack(PatternType::NORMAL, 1000, false), 40, false},
        {"six patterns in one slot", 40, Stack(PatternType::NORMAL, 6, true), 40, false},
        {"two patterns in one slot", 40, Stack(PatternType::NORMAL, 2, true), 40, false},
        {"a slot above the goal", 40, {Record(PatternType::HARD, 0), Record(PatternType::HARD, 7)}, 40, false},
        {"a negative slot", 40, {Record(PatternType::HARD, -1)}, 40, false},
        {"a pattern type that does not exist", 40, {Record(static_cast<PatternType>(77), 0)}, 40, false},
        {"a start pattern past the tutorial", 40, {Record(PatternType::START, 0)}, 40, false},
        {"a drawn pattern on a tutorial stage", 3, {Record(PatternType::EASY, 0)}, 3, false},
    };
    for (const auto& c : cases) {
        PlayerData stored;
        stored.currStage = c.stage;
        stored.currCoin = 321;
        stored.currSkinData.push_back({4, "FrogSkin_4", false});
        stored.currSkinIdx = 4;
        if (!c.course.empty()) stored.currPatternData = c.course;
        ASSERT_TRUE(SaveProgressFile(gm->Progress().progressFilePath, stored));
        // Drops the course the previous case left in memory, so that what SavedCourse() returns
        // after the load comes from this case's file.
        gm->Progress().ForgetSavedCourse();
        gm->LoadPlayerData();
        EXPECT_EQ(gm->CurrStage(), c.loadedStage) << c.what;
        EXPECT_EQ(gm->Progress().SavedCourse().empty(), !c.courseKept) << c.what;
        EXPECT_EQ(gm->CurrCoin(), 321) << c.what << ": the rest is kept";
        EXPECT_EQ(gm->SkinIdx(), 4) << c.what;
    }
}

TEST_F(StoredValues, CurrenciesStopAtTheEndsOfTheirRange) {
    PlayerData stored;
    stored.currCoin = INT_MAX - 5;
    stored.currJewel = INT_MAX - 1;
    ASSERT_TRUE(SaveProgressFile(gm->Progress().progressFilePath, stored));
    gm->LoadPlayerData();
    // INT_MAX - 5 plus 100 does not fit in an int, and signed overflow is undefined in C++, so the
    // sum has to be limited before it is stored.
    gm->GetCoin(100);
    EXPECT_EQ(gm->CurrCoin(), INT_MAX);
    // Already at the top, a further gain through either coin method must leave the amount there
    // instead of wrapping to a negative one.
    gm->GetCoin();
    gm->GetCoinWithoutUpdatingText(INT_MAX);
    EXPECT_EQ(gm->CurrCoin(), INT_MAX);
    gm->GetJewel(3);
    EXPECT_EQ(gm->CurrJewel(), INT_MAX);
    Frames(1);  // the frame's saves are written as it ends
    EXPECT_EQ(LoadProgressFile(gm->Progress().progressFilePath).playerData.currCoin, INT_MAX);

    stored.currCoin = INT_MIN + 10;  // a debt the game itself never makes
    ASSERT_TRUE(SaveProgressFile(gm->Progress().progressFilePath, stored));
    gm->LoadPlayerData();
    // The price of 1000 would take the balance 990 below INT_MIN, so it stops at the lower end.
    gm->GetNewSkin({3, "FrogSkin_3", false}, 1000);
    EXPECT_EQ(gm->CurrCoin(), INT_MIN);
}

TEST_F(StoredValues, AFileThatMayNotBeReadIsLeftAloneAndNeverSavedOver) {
    PlayerData stored;
    stored.currStage = 57;
    stored.currCoin = 4000;
    ASSERT_TRUE(SaveProgressFile(gm->Progress().progressFilePath, stored));
    // The bytes are taken while the file can still be read; the next line removes every
    // permission.
    const std::string bytes = ReadFile(gm->Progress().progressFilePath);
    std::filesystem::permissions(gm->Progress().progressFilePath, std::filesystem::perms::none);
    // A privileged user can read a file whatever its permission bits say, so the load runs without
    // privilege. The gains after the failed load change the fresh progress, which must not replace
    // the file.
    const bool behaved = RunWithoutPrivilege(dir.Path(), [this] {
        if (LoadProgressFile(gm->Progress().progressFilePath).outcome != ProgressLoad::Outcome::Inaccessible)
            return false;
        gm->LoadPlayerData();
        const bool startedOver = gm->CurrStage() == 1 && gm->CurrCoin() == 0;
        gm->GetCoin(5);
        gm->GetJewel(3);
        return startedOver;
    });
    EXPECT_TRUE(behaved);
    // Reading is allowed again only so that the comparison can open the file.
    std::filesystem::permissions(gm->Progress().progressFilePath, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadFile(gm->Progress().progressFilePath), bytes) << "the player's progress is untouched";
    // A copy moved aside or a temporary file from a half-done save would show up here as a second
    // name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename(), "playerData.save") << "nothing set aside, nothing left over";
    }
}

}  // namespace
}  // namespace moonhop::testing
