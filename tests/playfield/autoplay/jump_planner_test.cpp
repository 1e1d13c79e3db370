// The built-in player's jump choice, against real pieces in a real physics world.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/stage/pattern_template.h"
#include "playfield/autoplay/jump_planner.h"
#include "playfield/builders/course_pieces.h"

namespace moonhop {
namespace {

class JumpPlannerTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterCoursePieces(); }

    /// Builds pattern pieces from their JSON entries, as a pattern would, and lets the
    /// physics world take them in.
    void Pieces(const char* entries) {
        auto& root = engine::GameObject::Create("pattern");
        for (const auto& entry : nlohmann::json::parse(entries)) {
            const PieceBuilder* build = PieceRegistry::Find(entry["type"].get<std::string>());
            ASSERT_TRUE(build) << entry.dump();
            (*build)(root, entry);
        }
        engine.Frame(1.0 / 60);
    }

    JumpSituation At(engine::Vec2 frog) {
        JumpSituation s;
        s.frog = frog;
        s.deadLineY = frog.y - 8;
        return s;
    }

    engine::Engine engine;
    JumpPlanner planner;
};

TEST_F(JumpPlannerTest, AFrogHangingUnderASpikedLedgeGetsOutFromUnderIt) {
    // Resting just under the teeth: every upward aim bites, but a sideways or downward hop
    // leaves, and a frog told to stand still would hang there for ever.
    Pieces(R"([{"type": "Wall", "x": 3.0, "y": 10, "w": 4.8, "h": 0.6},
                {"type": "Spike", "x": 3.2, "y": 9.45, "w": 4.4, "h": 0.4, "rotation": 180}])");
    JumpPlan plan = planner.Plan(At({4.0f, 8.9f}));
    EXPECT_TRUE(plan.safe);
    EXPECT_GT(plan.power, 0.0f);
    EXPECT_LT(plan.dir.y, 0.5f) << "not up into the teeth";
}

TEST_F(JumpPlannerTest, WhenNothingIsSafeTheAimThatStaysClearLongestIsGiven) {
    // Spikes close overhead and on both sides, open below to the dead line: every path dies,
    // the drops latest.
    Pieces(R"([{"type": "Spike", "x": 0, "y": 11.2, "w": 10.8, "h": 0.4},
                {"type": "Spike", "x": -1.2, "y": 9, "w": 0.4, "h": 6},
                {"type": "Spike", "x": 1.2, "y": 9, "w": 0.4, "h": 6}])");
    JumpSituation s = At({0, 10});
    s.deadLineY = 7;
    JumpPlan plan = planner.Plan(s);
    EXPECT_FALSE(plan.safe);
    EXPECT_GT(plan.power, 0.0f);
    EXPECT_LT(plan.dir.y, 0.0f) << "a drop lives longest";
    EXPECT_GT(plan.survives, 0.1f);
}

TEST_F(JumpPlannerTest, AnAimThatGotNowhereIsAvoidedOnceTheFrogIsStuck) {
    Pieces(R"([{"type": "Block", "x": 0, "y": 13, "w": 3, "h": 0.5}])");
    JumpSituation s = At({0, 10});
    JumpPlan first = planner.Plan(s);
    ASSERT_TRUE(first.safe);
    s.fruitless.assign(5, first.dir);
    JumpPlan next = planner.Plan(s);
    EXPECT_TRUE(next.safe);
    EXPECT_LT(engine::Vec2::Dot(first.dir, next.dir), 0.9f) << "another way this time";
}

TEST_F(JumpPlannerTest, AStartingJumpRisesWithAtLeastTheLaunchPower) {
    // Even with a ceiling in the way, the first jump of a stage must be a real launch.
    Pieces(R"([{"type": "Wall", "x": 0, "y": 3, "w": 10.8, "h": 0.6}])");
    JumpSituation s = At({0, 1.7f});
    s.minPower = 10;
    JumpPlan plan = planner.Plan(s);
    EXPECT_GE(plan.power, 10.0f);
    EXPECT_GT(plan.dir.y, 0.0f);
}

}  // namespace
}  // namespace moonhop
