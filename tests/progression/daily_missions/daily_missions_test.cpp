/*
 * Runs the daily mission through its life in a live game scene: it is drawn, counts reports, is
 * saved at intervals, is checked against the day and is collected for jewels. Most tests put a
 * type, a progress and a day of the month straight into Prefs, then either report progress to the
 * manager or show the menu again so that the button looks at the stored values, and read the
 * result back from Prefs or the button. The wall clock is global state that the day check and the
 * write interval both depend on, so it is fixed before the scene is built and released after each
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/object.h"
#include "engine/net/wall_clock.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "progression/daily_missions/daily_mission_button.h"
#include "progression/daily_missions/daily_mission_manager.h"
#include "support/game_scene_fixture.h"
#include "vocabulary/enums.h"

namespace moonhop {
namespace {

using engine::Prefs;
using Manager = DailyMissionManager;
using namespace std::chrono;

// Its day number, 3, is also the default day in Store and the stamp the first test expects, so the
// three have to change together.
constexpr sys_days MAY_3 = 2031y / 5 / 3;

// The real game scene, its manager and the menu's mission button, on a fixed device clock.
class DailyMissionsTest : public testing::GameSceneTest {
protected:
    // The clock is fixed before the scene comes up, because a first mission is drawn and stamped
    // with the day during that set-up. The subscription comes after it, so events counts what the
    // test itself causes.
    void SetUp() override {
        engine::WallClock::SetUtcNow(engine::WallClock::Instant{MAY_3 + hours(9)});
        GameSceneTest::SetUp();
        events = 0;
        subscription = Manager::UpdateDailyMissionProgressEvent.Subscribe([this] { ++events; });
    }
    // The event belongs to the manager class and outlives the fixture, while the handler captures
    // this fixture; it has to be removed before the fixture is gone.
    void TearDown() override {
        Manager::UpdateDailyMissionProgressEvent.Unsubscribe(subscription);
        engine::WallClock::SetUtcNow(std::nullopt);
        GameSceneTest::TearDown();
    }
    // Goes past the manager, so no progress event is raised. The type is cast without a check,
    // which lets a test store a value outside the enum.
    static void Store(DailyMission type, int progress, int day = 3) {
        Prefs::SetInt(Manager::DAILY_MISSION_TYPE, static_cast<int>(type));
        Prefs::SetInt(Manager::DAILY_MISSION_PROGRESS_VALUE, progress);
        Prefs::SetInt(Manager::DAILY_MISSION_DAYCHECK, day);
    }
    // 23:00 is still the given date, so going from MAY_3 to MAY_3 + days(1) moves the clock by
    // exactly 24 hours and the date by one.
    static void SetToday(sys_days day) { engine::WallClock::SetUtcNow(engine::WallClock::Instant{day + hours(23)}); }
    engine::GameObject& Menu() { return *screens->toggleUI[static_cast<size_t>(UIState::MAINMENU)].Get(); }
    DailyMissionButton& Button() {
        return *Menu().FindDescendant("DailyMissionButton")->GetComponent<DailyMissionButton>();
    }
    /// The menu shown again, as after a stage.
    void ShowMenu() {
        // The menu is already showing, so it has to go off first for the button to be enabled
        // afresh and take in what Store wrote. The frames let the work that follows a showing
        // finish.
        Menu().SetActive(false);
        Menu().SetActive(true);
        Frames(2);
    }
    int events = 0;
    engine::Signal<>::Id subscription{};
};

TEST_F(DailyMissionsTest, AMissionIsDrawnBeforeTheFirstMenuShowsIt) {
    DailyMission type = Manager::StoredType();
    EXPECT_TRUE(Manager::IsMissionUnderWay(type)) << static_cast<int>(type);
    EXPECT_EQ(Prefs::GetInt(Manager::DAILY_MISSION_DAYCHECK), 3);
    // A fresh draw leaves the type and the day but no progress key, and the missing key stands for
    // a count of zero.
    EXPECT_FALSE(Prefs::HasKey(Manager::DAILY_MISSION_PROGRESS_VALUE));
    EXPECT_TRUE(Button().IsToggled());
}

TEST_F(DailyMissionsTest, ProgressCountsOnlyForTheMissionUnderWayAndStopsAtItsTarget) {
    // One short of the JUMP target of 100, so a single matching report completes it.
    Store(DailyMission::JUMP, 99);
    Manager::Instance()->UpdateProgress(DailyMission::CLEAR, 1);
    EXPECT_EQ(Manager::StoredProgress(), 99);
    EXPECT_EQ(events, 0) << "another mission's report raises nothing";

    Manager::Instance()->UpdateProgress(DailyMission::JUMP, 1);
    EXPECT_EQ(Manager::StoredType(), DailyMission::COMPLETE);
    EXPECT_EQ(Manager::StoredProgress(), 100);
    EXPECT_EQ(events, 1);

    // The stored type is now COMPLETE, so the first report no longer matches it. The second one
    // does match, which shows that equality with the stored type is not enough to be counted.
    Manager::Instance()->UpdateProgress(DailyMission::JUMP, 1);
    Manager::Instance()->UpdateProgress(DailyMission::COMPLETE, 1);
    EXPECT_EQ(Manager::StoredProgress(), 100);
    EXPECT_EQ(events, 1) << "a completed mission takes nothing more";

    // The CLEAR target is 3, so 1 + 1000000 is cut back to 3.
    Store(DailyMission::CLEAR, 1);
    Manager::Instance()->UpdateProgress(DailyMission::CLEAR, 1000000);
    EXPECT_EQ(Manager::StoredType(), DailyMission::COMPLETE);
    EXPECT_EQ(Manager::StoredProgress(), 3) << "an overshoot is clamped to the target";
}

// Jumps come fast: the count reaches the settings file at most once an interval of real time,
// and what waits is written when the interval is over, on going to the background, and at
// once when the mission completes.
TEST_F(DailyMissionsTest, ProgressIsWrittenAtMostOnceAnIntervalAndCompletionAtOnce) {
    // Puts a file-backed store in place of the fixture's one, which is kept to be put back at the
    // end.
    engine::KeyValueStore onDisk(data / "settings.json");
    engine::KeyValueStore* inMemory = Prefs::Install(&onDisk);
    // Opens the file anew on each call, so it sees what has reached the disk and not the values
    // onDisk holds in memory.
    auto written = [&] {
        return engine::KeyValueStore(data / "settings.json").GetInt(Manager::DAILY_MISSION_PROGRESS_VALUE);
    };
    Store(DailyMission::JUMP, 0);
    Manager::Instance()->UpdateProgress(DailyMission::JUMP, 1);
    EXPECT_EQ(written(), 1) << "the first count after a quiet spell is written at once";
    Manager::Instance()->UpdateProgress(DailyMission::JUMP, 1);
    Manager::Instance()->UpdateProgress(DailyMission::JUMP, 1);
    // The wall clock is fixed, so frames alone do not bring the end of the interval nearer.
    Frames(2);
    EXPECT_EQ(Manager::StoredProgress(), 3);
    EXPECT_EQ(written(), 1) << "within the interval the count waits";

    // Moves the clock by exactly one interval, which already counts as over. The frame after it is
    // needed because no report comes in to trigger the write.
    engine::WallClock::SetUtcNow(engine::WallClock::UtcNow() + Manager::PROGRESS_WRITE_INTERVAL);
    Frames(1);
    EXPECT_EQ(written(), 3) << "the interval over, what waited is written";

    Manager::Instance()->UpdateProgress(DailyMission::JUMP, 1);
    EXPECT_EQ(written(), 3);
    engine.BroadcastAppPause(true);
    EXPECT_EQ(written(), 4) << "going to the background writes what waits";
    engine.BroadcastAppPause(false);

    // The clock has not moved since the last write, so a plain count would have to wait here; 99 +
    // 1 reaches the target and is written regardless.
    Store(DailyMission::JUMP, 99);
    Manager::Instance()->UpdateProgress(DailyMission::JUMP, 1);
    EXPECT_EQ(engine::KeyValueStore(data / "settings.json").GetInt(Manager::DAILY_MISSION_TYPE),
              static_cast<int>(DailyMission::COMPLETE))
        << "a completed mission is written at once";
    EXPECT_EQ(written(), 100);
    // Prefs holds a pointer to onDisk, a local, so the earlier store must be back before this
    // function returns.
    Prefs::Install(inMemory);
}

TEST_F(DailyMissionsTest, TheButtonsDayCheckKeepsWhatIsUnderWayOrUncollected) {
    struct Case {
        const char* name;
        DailyMission stored;
        int progress;
        sys_days today;
        bool redrawn;
    } cases[] = {
        {"a BOOST at 0 on a new day", DailyMission::BOOST, 0, MAY_3 + days(1), true},
        {"a BOOST at 1 on a new day", DailyMission::BOOST, 1, MAY_3 + days(1), false},
        {"a complete one on a new day", DailyMission::COMPLETE, 20, MAY_3 + days(1), false},
        {"an unknown stored value", static_cast<DailyMission>(7), 0, MAY_3 + days(1), true},
        {"the same day of a later month", DailyMission::JUMP, 0, sys_days{2031y / 6 / 3}, false},
    };
    for (const Case& c : cases) {
        // The previous row may have left the clock on another day; each row starts with the clock
        // and the stored day both on the 3rd.
        SetToday(MAY_3);
        Store(c.stored, c.progress);
        SetToday(c.today);
        ShowMenu();
        int today = static_cast<int>(static_cast<unsigned>(year_month_day(c.today).day()));
        // A redraw shows as the stamp having moved to today: 4 == 4 and 4 != 3. In the June row
        // today is 3 as well, so the stamp matches though nothing was drawn, and the second half
        // rules that out. A kept mission must not take the new stamp either.
        EXPECT_EQ(Prefs::GetInt(Manager::DAILY_MISSION_DAYCHECK) == today && today != 3, c.redrawn) << c.name;
        if (c.redrawn) {
            EXPECT_TRUE(Manager::IsMissionUnderWay(Manager::StoredType())) << c.name;
            EXPECT_EQ(Manager::StoredProgress(), 0) << c.name;
        } else {
            EXPECT_EQ(Manager::StoredType(), c.stored) << c.name;
            EXPECT_EQ(Manager::StoredProgress(), c.progress) << c.name;
        }
    }
}

TEST_F(DailyMissionsTest, TheButtonShowsItsMissionAndBlinksOnlyWhenComplete) {
    Store(DailyMission::JUMP, 37);
    ShowMenu();
    auto& button = Button();
    auto* fill = Button().Object().Find("Progress")->Find("Fill")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.37f);
    EXPECT_FALSE(button.IsBlinking());
    // The menu is not shown again here, so the fill can change only through the report itself.
    Manager::Instance()->UpdateProgress(DailyMission::JUMP, 1);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.38f) << "the fill follows each report";

    Store(DailyMission::COMPLETE, 100);
    ShowMenu();
    EXPECT_TRUE(button.IsBlinking());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    // The stored day is today's, so this mission at 0 is kept on showing and not drawn anew. The
    // blinking left from the completed mission has to stop.
    Store(DailyMission::CLEAR, 0);
    ShowMenu();
    EXPECT_FALSE(button.IsBlinking());
}

TEST_F(DailyMissionsTest, ATapOnAMissionUnderWayTellsItsTargetForAWhile) {
    Store(DailyMission::BOOST, 2);
    ShowMenu();
    Button().OnClickButton();
    Frames(2);
    engine::GameObject* bubble = Button().Object().Find("DescBubble");
    ASSERT_TRUE(bubble->ActiveSelf());
    auto* text = bubble->GetComponentInChildren<engine::UiText>();
    // The bubble names the whole target, 20, not the 18 that are left after a progress of 2.
    EXPECT_EQ(text->Text(), "Boost 20 times");
    Button().OnClickButton();  // a second tap while it shows starts nothing new
    // Three seconds at 60 frames each, enough for the bubble to go after the first tap.
    Frames(60 * 3);
    EXPECT_FALSE(bubble->ActiveSelf());
    EXPECT_FALSE(Button().IsDisplayingDesc());
}

TEST_F(DailyMissionsTest, CollectingACompleteMissionPaysFiveJewelsOnceAndClearsIt) {
    // The payment does not depend on the stored progress: 3 here, as a finished CLEAR leaves it,
    // still pays five.
    Store(DailyMission::COMPLETE, 3);
    ShowMenu();
    int jewels = gm->CurrJewel();
    Button().OnClickButton();
    EXPECT_EQ(gm->CurrJewel(), jewels + 5);
    EXPECT_FALSE(Prefs::HasKey(Manager::DAILY_MISSION_TYPE));
    EXPECT_FALSE(Button().IsToggled());
    EXPECT_FLOAT_EQ(Button().Object().GetComponent<engine::CanvasGroup>()->alpha, 0);
    // Calls the handler directly, so the tap arrives although the button is now transparent.
    Button().OnClickButton();
    EXPECT_EQ(gm->CurrJewel(), jewels + 5) << "nothing is left to collect";

    // Collected on its own day, the next showing draws nothing; the next day's does.
    ShowMenu();
    // With the type gone, the day stamp of 3 is what tells a mission collected today from one not
    // drawn yet.
    EXPECT_FALSE(Prefs::HasKey(Manager::DAILY_MISSION_TYPE));
    SetToday(MAY_3 + days(1));
    ShowMenu();
    EXPECT_TRUE(Manager::IsMissionUnderWay(Manager::StoredType()));
    EXPECT_TRUE(Button().IsToggled());
}

}  // namespace
}  // namespace moonhop
