/*
 * Checks that pattern documents in JSON become live course pieces with the right fields,
 * colliders, motion and saved state. The fixture registers the piece builders,
 * PatternTemplateFromJson turns a document into a template, and Instantiate makes a tree whose
 * children stand in document order. Frames are stepped by hand where motion matters. The builders
 * read the process-wide Tuning while pieces are made, so a changed tuning has to be installed
 * before building.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider.h"
#include "game/stage/pattern_group.h"
#include "game/stage/pattern_template.h"
#include "playfield/builders/course_pieces.h"
#include "playfield/pieces/coin.h"
#include "playfield/pieces/jumping_block.h"
#include "playfield/pieces/obstacle_move_horizontal.h"
#include "services/tuning/tuning.h"
#include "support/log_capture.h"

namespace moonhop {
namespace {

// The order of the pieces matters: the tree keeps it, and the first test reaches the two coins as
// children 6 and 7, counting from zero. A piece inserted above them shifts those numbers.
const char* EVERY_PIECE = R"({
  "name": "Pattern_Easy_90", "pool": "EASY", "number": 90,
  "pieces": [
    {"type": "Wall", "x": -4.9, "y": 6, "w": 0.6, "h": 12},
    {"type": "Block", "x": 1, "y": 1},
    {"type": "Round", "x": -1, "y": 1, "radius": 0.4},
    {"type": "Spike", "x": 0, "y": 0.25},
    {"type": "Death", "x": 0, "y": -2, "w": 4, "h": 1},
    {"type": "JumpingBlock", "x": 2, "y": 8, "rotation": -90, "power": 18},
    {"type": "Coin", "x": 0, "y": 4},
    {"type": "Coin", "x": 1, "y": 4},
    {"type": "GoalLine", "x": 0, "y": 19},
    {"type": "Creeper", "x": 3, "y": 12, "minSpeed": 0.9, "maxSpeed": 1.1},
    {"type": "MovingObstacle", "x": 0, "y": 10},
    {"type": "ObstacleMoveForwardBack", "x": 0, "y": 14, "forwardEnd": 5, "backwardEnd": 3, "smooth": false},
    {"type": "ObstacleMoveHorizontal", "x": 0, "y": 16, "leftEnd": -2, "rightEnd": 2, "speed": 3},
    {"type": "ObstacleRotate", "x": -2, "y": 6, "speed": 45},
    {"type": "ObjectRotate", "x": 2, "y": 3},
    {"type": "FallingObject", "x": -3, "y": 15, "fallingSpeed": 2}
  ]
})";

class PatternPieces : public ::testing::Test {
protected:
    engine::Engine engine;
    // Without the builders in the registry no piece type could be resolved. This runs once per
    // test, so registering the same types again must be harmless.
    void SetUp() override { RegisterCoursePieces(); }
};

TEST_F(PatternPieces, APatternWithEveryPieceTypeBuildsAWorkingTree) {
    auto doc = nlohmann::json::parse(EVERY_PIECE);
    std::set<std::string> used;
    for (const auto& p : doc["pieces"]) used.insert(p["type"].get<std::string>());
    // Fifteen types against sixteen pieces, as Coin appears twice. A type missing from the
    // registry or from the document fails here by name; a new type has to be added to this list by
    // hand.
    for (const auto& type :
         {"Wall", "Block", "Round", "Spike", "Death", "JumpingBlock", "Coin", "GoalLine", "Creeper", "MovingObstacle",
          "ObstacleMoveForwardBack", "ObstacleMoveHorizontal", "ObstacleRotate", "ObjectRotate", "FallingObject"}) {
        EXPECT_NE(PieceRegistry::Find(type), nullptr) << type;
        EXPECT_TRUE(used.count(type)) << "the document uses " << type;
    }
    std::string error;
    auto tmpl = PatternTemplateFromJson(doc, "every_piece.json", &error);
    ASSERT_TRUE(tmpl) << error;
    // Every piece builds, moves and animates without a complaint (a clip aimed at the wrong
    // object, a collider squeezed to nothing).
    testing::LogCapture warnings(engine::LogLevel::Warning);
    auto& root = engine::Instantiate(*tmpl);
    // A non-zero origin lets the spring check below tell local from world positions: 8 in the
    // document becomes 8 + 20 = 28.
    root.transform().SetPosition({0, 20});
    engine.Frame(1.0 / 60);

    ASSERT_EQ(root.ChildCount(), static_cast<int>(doc["pieces"].size()));
    auto* group = root.GetComponent<PatternGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Coins().size(), 2u) << "the pattern finds its coins";
    for (auto* piece : root.Children()) {
        std::vector<engine::Collider*> colliders;
        piece->GetComponentsInChildren<engine::Collider>(colliders, true);
        EXPECT_FALSE(colliders.empty()) << piece->Name() << " can be touched";
    }
    auto* spring = root.Find("JumpingBlock")->GetComponent<JumpingBlock>();
    EXPECT_FLOAT_EQ(spring->jumpingPower, 18);
    // Turning the up vector (0, 1) by -90 degrees gives (1, 0), so this spring throws to the
    // right.
    EXPECT_NEAR(spring->transform().Up().x, 1, 1e-5) << "the rotation sets the boost direction";
    EXPECT_FLOAT_EQ(spring->transform().Position().y, 28) << "placed relative to the pattern's origin";

    // The starting values are read after one frame has already run, so the comparisons below look
    // only at the direction of movement over the next half second, not at distances.
    float sliderStart = root.Find("ObstacleMoveHorizontal")->transform().Position().x;
    float shuttleStart = root.Find("ObstacleMoveForwardBack")->transform().Position().y;
    float spinnerStart = root.Find("ObstacleRotate")->transform().LocalRotation();
    float fallerStart = root.Find("FallingObject")->transform().Position().y;
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    // The document names no starting side, so the slider uses its default isLeft and heads left
    // first.
    EXPECT_LT(root.Find("ObstacleMoveHorizontal")->transform().Position().x, sliderStart);
    EXPECT_GT(root.Find("ObstacleMoveForwardBack")->transform().Position().y, shuttleStart);
    EXPECT_LT(root.Find("ObstacleRotate")->transform().LocalRotation(), spinnerStart);
    EXPECT_LT(root.Find("FallingObject")->transform().Position().y, fallerStart);

    // The spring squashes its art when it throws; the edge-on block passes 90 degrees.
    spring->Object().GetComponentInChildren<engine::Animator>(true)->SetTrigger("jump");
    // Six frames are a tenth of a second, which catches the art while it is still squashed. The
    // thirty after that give the clips more time to play before the log is checked.
    for (int i = 0; i < 6; ++i) engine.Frame(1.0 / 60);
    EXPECT_GT(spring->Object().Find("art")->transform().LocalScale().x, 1.05f) << "squashed wide";
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(warnings.lines.empty()) << (warnings.lines.empty() ? "" : warnings.lines.front());

    // The saved record carries the coins: taking one shows in the record and restores hidden.
    root.Find("Coin")->GetComponent<Coin>()->SetIsAqcuired(true);
    // The flags follow the order of the coins in the document, and Find returned the first of
    // them, hence true then false. coinsAcquired is optional, so it is checked before it is read.
    PatternData saved = group->GetPatternData();
    ASSERT_TRUE(saved.coinsAcquired);
    EXPECT_EQ(*saved.coinsAcquired, (std::vector<bool>{true, false}));
    // A second tree from the same template starts with both coins untaken, so the hidden one can
    // only come from the saved record.
    auto& again = engine::Instantiate(*tmpl);
    again.GetComponent<PatternGroup>()->InitializeByLoadedData(saved);
    EXPECT_FALSE(again.Child(6)->ActiveSelf());
    EXPECT_TRUE(again.Child(7)->ActiveSelf());
}

TEST_F(PatternPieces, MissingFieldsTakeTheirDefaults) {
    auto doc = nlohmann::json::parse(R"({"name": "Pattern_Easy_91", "pool": "EASY", "number": 91, "pieces": [
        {"type": "JumpingBlock", "x": 0, "y": 0}, {"type": "ObstacleMoveHorizontal", "x": 0, "y": 2, "speed": "fast"}]})");
    auto tmpl = PatternTemplateFromJson(doc, "defaults.json", nullptr);
    ASSERT_TRUE(tmpl);
    auto& root = engine::Instantiate(*tmpl);
    EXPECT_FLOAT_EQ(root.Child(0)->GetComponent<JumpingBlock>()->jumpingPower, 20);
    auto* slider = root.Child(1)->GetComponent<ObstacleMoveHorizontal>();
    EXPECT_FLOAT_EQ(slider->speed, 7.5f) << "a field of the wrong kind falls back to its default";
    EXPECT_TRUE(slider->isLeft);
}

// A designer's change to the tuning file reaches every piece left to its defaults: the
// builders read the tuning installed at start, not a number of their own.
TEST_F(PatternPieces, APieceLeftToItsDefaultsTakesTheTuningInForce) {
    // Tuning is shared by the whole process, so the shipped values are copied first and installed
    // again below. The changed copy starts from them, which leaves the fields not named here as
    // they were.
    const Tuning shipped = Tuning::Current();
    Tuning tuned = shipped;
    tuned.course.jumpingPower = 31;
    tuned.course.blockSize = {1.5f, 0.75f};
    tuned.course.obstacleMaterial = {0.2f, 0.9f};
    tuned.course.halfWidth = 6;
    tuned.course.sideWallOffset = 6.3f;
    tuned.course.wallMaterial = {0.05f, 0.7f};
    Tuning::Install(tuned);
    auto doc = nlohmann::json::parse(R"({"name": "Pattern_Easy_92", "pool": "EASY", "number": 92, "pieces": [
        {"type": "JumpingBlock", "x": 0, "y": 0}, {"type": "Block", "x": 0, "y": 2}, {"type": "GoalLine", "x": 0, "y": 4}]})");
    auto tmpl = PatternTemplateFromJson(doc, "tuned.json", nullptr);
    ASSERT_TRUE(tmpl);
    auto& root = engine::Instantiate(*tmpl);
    auto& walls = CreateSideWalls(nullptr);
    // The pieces and walls are already built, so the checks after this line pass only if the
    // values were taken at build time.
    Tuning::Install(shipped);

    EXPECT_FLOAT_EQ(root.Child(0)->GetComponent<JumpingBlock>()->jumpingPower, 31);
    auto* block = root.Child(1)->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Size(), (engine::Vec2{1.5f, 0.75f}));
    EXPECT_EQ(block->Material(), (engine::PhysicsMaterial{0.2f, 0.9f}));
    // Twice the tuned halfWidth: 2 x 6 = 12.
    EXPECT_FLOAT_EQ(root.Child(2)->GetComponent<engine::BoxCollider2D>()->Size().x, 12) << "the goal spans the course";
    std::vector<engine::BoxCollider2D*> sides;
    walls.GetComponentsInChildren(sides);
    ASSERT_EQ(sides.size(), 2u);
    for (auto* side : sides) {
        EXPECT_FLOAT_EQ(std::fabs(side->Offset().x), 6.3f);
        EXPECT_EQ(side->Material(), (engine::PhysicsMaterial{0.05f, 0.7f}));
    }
}

// Unlike the documents above, these are the real asset files, so an edit that stops one from
// loading, or leaves it without a coin or a spring, fails here.
TEST_F(PatternPieces, TheShippedPatternsLoadWithEveryPieceKnown) {
    for (const char* file : {"easy/Pattern_Easy_0.json", "start/Pattern_Start_0.json"}) {
        std::ifstream in(std::string(MOONHOP_SOURCE_DIR) + "/assets/patterns/" + file);
        ASSERT_TRUE(in) << file;
        auto doc = nlohmann::json::parse(in);
        std::string error;
        auto tmpl = PatternTemplateFromJson(doc, file, &error);
        ASSERT_TRUE(tmpl) << error;
        auto& root = engine::Instantiate(*tmpl);
        EXPECT_GT(root.GetComponent<PatternGroup>()->Coins().size(), 0u) << file;
        EXPECT_NE(root.GetComponentInChildren<JumpingBlock>(), nullptr) << file;
    }
}

}  // namespace
}  // namespace moonhop
