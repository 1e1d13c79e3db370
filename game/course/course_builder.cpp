/*
 * Fills the layout slots with pattern objects instantiated from five template pools, moves the
 * goal line to a slot above them, and turns frog and camera heights into progress ratios. The
 * pools must be loaded first, since the deck draws indices into them. For a new stage, Reset has
 * to run before Build: Build appends to the list of placed patterns and records the stage, while
 * Reset clears that list only when the stage differs. Saving reads the course back from the placed
 * objects, and a later Build can lay it out again from those records.
 */
#include "game/course/course_builder.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "game/stage/pattern_group.h"
#include "vocabulary/enum_names.h"

namespace moonhop {

namespace {
constexpr engine::Vec3 INVERSED_SCALE_X{-1, 1, 1};
constexpr int TUTORIAL_GOAL_SLOT = 2;

// Relies on the enum keeping the drawn pools contiguous from EASY to FEVER, with START outside
// that range.
bool IsDrawnPool(PatternType type) { return type >= PatternType::EASY && type <= PatternType::FEVER; }
}  // namespace

std::vector<engine::SceneReference> CourseBuilder::SceneReferences() const {
    std::vector<engine::SceneReference> table;
    engine::AddReference(table, "patternLayout", engine::IsSet(patternLayout));
    engine::AddReference(table, "goalLine", engine::IsSet(goalLine));
    engine::AddReference(table, "loadPatternPool", engine::IsSet(loadPatternPool));
    return table;
}

void CourseBuilder::LoadPatternPools() {
    for (PatternType type :
         {PatternType::EASY, PatternType::NORMAL, PatternType::HARD, PatternType::FEVER, PatternType::START}) {
        auto& pool = pools[static_cast<size_t>(type)];
        pool = loadPatternPool ? loadPatternPool(type) : std::vector<engine::Template>{};
        if (pool.empty()) {
            engine::log::Once(
                std::string("empty-pool-") + std::string(ToString(type)), engine::LogLevel::Warning,
                "the " + std::string(ToString(type)) + " pattern pool is empty: courses get fewer patterns");
        }
        // The deck learns only the pool's size and later hands back indices, so a pool must not
        // shrink after this without telling the deck.
        if (IsDrawnPool(type)) deck.SetPool(type, static_cast<int>(pool.size()));
    }
    startPoolOpen = !pools[static_cast<size_t>(PatternType::START)].empty();
}

// The first match in pool order wins. When nothing matches, an earlier test choice stays in force.
bool CourseBuilder::SetTestPattern(const std::string& name, bool mirrored) {
    for (size_t type = 0; type < pools.size(); ++type) {
        for (size_t index = 0; index < pools[type].size(); ++index) {
            if (pools[type][index].name != name) continue;
            // Keeps a position rather than a pointer, so the pools must not be reloaded or
            // reordered while the test is on.
            testPattern = TestPattern{name, static_cast<PatternType>(type), index, mirrored};
            prevStage = -1;  // the next set-up builds the course anew
            return true;
        }
    }
    return false;
}

void CourseBuilder::PlaceTestPattern(int stage) {
    // While play-testing no pool is cleared, so the match found stays where it was.
    const TestPattern& test = *testPattern;
    PlacePattern(pools[static_cast<size_t>(test.type)][test.index], test.type, 0, test.mirrored, nullptr);
    // A start pattern is two slots tall.
    MoveGoalLineToSlot(test.type == PatternType::START ? TUTORIAL_GOAL_SLOT : 1);
    engine::trace::Emit("course", {{"stage", stage}, {"pattern", test.name}, {"mirrored", test.mirrored}});
}

// A missing goal, a slot outside the layout or an unset slot leaves the goal line where it was.
void CourseBuilder::MoveGoalLineToSlot(int slot) {
    auto* goal = goalLine.Get();
    if (!goal || slot < 0 || static_cast<size_t>(slot) >= patternLayout.size()) return;
    if (auto* target = patternLayout[static_cast<size_t>(slot)].Get())
        goal->transform().SetPosition(target->transform().Position());
}

void CourseBuilder::PlacePattern(const engine::Template& source, PatternType type, int slot, bool mirrored,
                                 const PatternData* restore) {
    if (slot < 0 || static_cast<size_t>(slot) >= patternLayout.size() || !patternLayout[static_cast<size_t>(slot)]) {
        engine::log::Once("pattern-slot", engine::LogLevel::Warning,
                          "a pattern asks for layout slot " + std::to_string(slot) + ", which does not exist: skipped");
        return;
    }
    auto& object = engine::Instantiate(source, patternLayout[static_cast<size_t>(slot)].Get());
    auto* group = object.GetComponent<PatternGroup>();
    if (group) {
        // CurrentCourse reads these fields back through the group, so they are what lets a save
        // name the pattern's slot and mirroring. A template without a group is still placed but
        // never saved.
        group->_PatternData.patternType = type;
        group->_PatternData.patternLayoutIdx = slot;
        group->_PatternData.isInversed = mirrored;
    }
    // Replaces the root's whole local scale, so any other scale set on the template's root is lost
    // when it is mirrored.
    if (mirrored) object.transform().SetLocalScale(INVERSED_SCALE_X);
    if (restore && group) group->InitializeByLoadedData(*restore);
    patterns_Instant.emplace_back(&object);
}

void CourseBuilder::Build(int stage, const std::vector<PatternData>& saved) {
    // Recorded before anything is placed, so even a course that ends up empty counts as built and
    // NeedsBuild turns false for this stage.
    prevStage = stage;
    if (IsPlayTesting()) {
        PlaceTestPattern(stage);
        return;
    }
    // A play-test outranks a saved course, and a saved course outranks both the tutorial and a
    // fresh draw.
    if (!saved.empty()) {
        RestorePatternSet(stage, saved);
        return;
    }
    if (stage <= TUTORIAL_STAGE_MAX) {
        const auto& startPool = pools[static_cast<size_t>(PatternType::START)];
        // Stage 1 takes entry 0. Stage 0 would wrap to a huge unsigned value, which the bounds
        // test below rejects, so nothing is placed.
        size_t entry = static_cast<size_t>(stage - 1);
        if (entry < startPool.size()) PlacePattern(startPool[entry], PatternType::START, 0, false, nullptr);
        MoveGoalLineToSlot(TUTORIAL_GOAL_SLOT);
        engine::trace::Emit("course", {{"stage", stage}, {"patterns", patterns_Instant.size()}});
        return;
    }
    auto& rng = engine::random::Gameplay();
    PoolMix mix = PoolMixForStage(stage, rng);
    // The mix, the draw and the placement consume the same gameplay generator in this order;
    // changing the order changes the course a given seed yields.
    auto course = PlaceSelection(deck.Draw(mix, rng), mix, rng);
    for (const auto& placed : course) {
        const auto& pool = pools[static_cast<size_t>(placed.pick.type)];
        PlacePattern(pool[static_cast<size_t>(placed.pick.poolIndex)], placed.pick.type, placed.slot, placed.mirrored,
                     nullptr);
        engine::trace::Emit("course", {{"type", ToString(placed.pick.type)},
                                       {"number", placed.pick.poolIndex},
                                       {"slot", placed.slot},
                                       {"mirrored", placed.mirrored}});
    }
    // Slots count from 0, so a course of four patterns puts the goal in slot 4, and the layout
    // needs one slot more than the patterns fill.
    MoveGoalLineToSlot(static_cast<int>(course.size()));
}

void CourseBuilder::RestorePatternSet(int stage, const std::vector<PatternData>& saved) {
    for (const auto& record : saved) {
        // By name, not by position: a pattern left out at load shifts the positions after it.
        const engine::Template* source = FindPattern(record.patternType, record.patternTypeSubIdx);
        if (!source) {
            engine::log::Once("restore-missing-pattern", engine::LogLevel::Warning,
                              "a saved pattern is not in its archive: the course is rebuilt without it");
            continue;
        }
        PlacePattern(*source, record.patternType, record.patternLayoutIdx, record.isInversed, &record);
    }
    // Counts the saved records, not the patterns placed: with four records and one missing from
    // its pool, the goal still goes to slot 4.
    MoveGoalLineToSlot(stage > TUTORIAL_STAGE_MAX ? static_cast<int>(saved.size()) : TUTORIAL_GOAL_SLOT);
    engine::trace::Emit("course", {{"stage", stage}, {"restored", true}, {"patterns", patterns_Instant.size()}});
}

const engine::Template* CourseBuilder::FindPattern(PatternType type, int number) const {
    const int pool = static_cast<int>(type);
    // The type comes from a saved record, so it is checked before it indexes the names and pools.
    if (pool < 0 || pool > static_cast<int>(PatternType::START)) return nullptr;
    // Type value 0 with number 3 gives "Pattern_Easy_3".
    const std::string name = std::string(PATTERN_BASE_NAMES[pool]) + "_" + std::to_string(number);
    for (const auto& pattern : pools[static_cast<size_t>(pool)]) {
        if (pattern.name == name) return &pattern;
    }
    return nullptr;
}

void CourseBuilder::Reset(int stage) {
    if (prevStage == stage) return;
    for (auto& pattern : patterns_Instant) engine::Destroy(pattern.Get());
    // A play-test may point into the start pool, so the pool is kept while one is on.
    if (stage > TUTORIAL_STAGE_MAX && startPoolOpen && !IsPlayTesting()) {
        pools[static_cast<size_t>(PatternType::START)].clear();  // never needed again
        startPoolOpen = false;
    }
    patterns_Instant.clear();
}

std::vector<PatternData> CourseBuilder::CurrentCourse() const {
    std::vector<PatternData> course;
    for (const auto& pattern : patterns_Instant) {
        auto* object = pattern.Get();
        // A pattern whose object is gone or has no group is left out of the record.
        auto* group = object ? object->GetComponent<PatternGroup>() : nullptr;
        if (group) course.push_back(group->GetPatternData());
    }
    return course;
}

float CourseBuilder::RestartHeight(int stage, float frogY) const {
    if (stage <= TUTORIAL_STAGE_MAX) return TUTORIAL_RESTART_Y;
    if (patternLayout.empty()) return 0;
    auto height = [this](size_t slot) {
        auto* o = patternLayout[slot].Get();
        return o ? o->transform().Position().y : 0.0f;
    };
    size_t best = 0;
    for (size_t i = 1; i < patternLayout.size(); ++i) {
        // The strict comparison keeps the lower slot on a tie. With slots at 0, 40 and 80, a frog
        // at 55 gets slot 1, and so does one at 60.
        if (std::fabs(height(i) - frogY) < std::fabs(height(best) - frogY)) best = i;
    }
    // The goal takes the slot above the last pattern: a revive never starts past it.
    if (best == patterns_Instant.size() && best > 0) best -= 1;
    return height(best);
}

void CourseBuilder::ResetProgress() {
    stageProgress = 0;
    // Zero means no scroll goal, so MeasureProgress leaves the scroll ratio alone until
    // AimScrollAtGoal runs. The ratio itself is cleared by ResetScroll.
    scrollDestPos_Y = 0;
}

// Call after Build has moved the goal line, as the height is read once: a goal at 300 gives a
// scroll goal of 320.
void CourseBuilder::AimScrollAtGoal() {
    if (auto* goal = goalLine.Get()) scrollDestPos_Y = goal->transform().Position().y + SCROLL_DEST_POS_OFFSET_Y;
}

// Neither ratio is clamped, and a zero goal height gives zero progress instead of a division by
// zero. A frog at 150 under a goal at 300 gives 0.5; a climb of 80 towards 320 gives 0.25.
void CourseBuilder::MeasureProgress(float frogY, std::optional<float> cameraClimb) {
    float goalY = goalLine ? goalLine->transform().Position().y : 0;
    stageProgress = goalY != 0 ? frogY / goalY : 0;
    if (cameraClimb && scrollDestPos_Y != 0) scrollProgress = *cameraClimb / scrollDestPos_Y;
}

}  // namespace moonhop
