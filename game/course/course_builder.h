#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_reference.h"
#include "engine/core/template.h"
#include "game/stage/course_planner.h"
#include "vocabulary/enums.h"
#include "vocabulary/pattern_data.h"

namespace moonhop {

/// Loads the pattern templates of one pool, in the order the archive yields them.
/// The game reads them from the pattern archives; tests hand templates in directly.
using PatternPoolLoader = std::function<std::vector<engine::Template>(PatternType type)>;

/// The stage's course: the pattern pools, the patterns of a stage drawn from them (or a saved
/// course rebuilt) and laid out in the layout slots under the goal line, and how far up the
/// course the frog and the camera have come.
class CourseBuilder {
public:
    static constexpr const char* PATTERN_BASE_NAMES[5] = {"Pattern_Easy", "Pattern_Normal", "Pattern_Hard",
                                                          "Pattern_Fever", "Pattern_Start"};
    static constexpr float SCROLL_DEST_POS_OFFSET_Y = 20.0f;
    static constexpr float STAGE_PROGRESS_COMPLETE = 1.0f;
    /// On the tutorial stages a revive always puts the frog back at this height.
    static constexpr float TUTORIAL_RESTART_Y = 95.0f;

    // ---- set-up (before the pools are loaded) ----
    std::vector<engine::Ref<engine::GameObject>> patternLayout;  // slots, 0 lowest
    engine::Ref<engine::GameObject> goalLine;
    PatternPoolLoader loadPatternPool;
    /// What the scene wires in, named, so a scene that forgets one can be told which.
    std::vector<engine::SceneReference> SceneReferences() const;

    void LoadPatternPools();
    size_t PoolSize(PatternType type) const { return pools[static_cast<size_t>(type)].size(); }

    // ---- the course ----
    /// False while the course in place is `stage`'s: a retry keeps it, coins taken included.
    bool NeedsBuild(int stage) const { return prevStage != stage; }
    /// Lays out `stage`'s course: `saved` when it holds one, else one drawn for the stage.
    void Build(int stage, const std::vector<PatternData>& saved);
    /// Removes the course of a finished stage (nothing while the course is `stage`'s).
    void Reset(int stage);
    /// The pattern objects of the current course, in the order placed.
    const std::vector<engine::Ref<engine::GameObject>>& PatternsInstant() const { return patterns_Instant; }
    /// The course in place, pattern by pattern, as a save records it.
    std::vector<PatternData> CurrentCourse() const;
    engine::GameObject* GoalLine() const { return goalLine.Get(); }
    /// Where a revive puts the frog back: a layout slot's height, or TUTORIAL_RESTART_Y on the
    /// tutorial stages.
    float RestartHeight(int stage, float frogY) const;

    /// Play-tests one pattern alone: the next build lays out only `name` (mirrored if asked)
    /// in slot 0 with the goal line above it. False when no pool holds that pattern.
    bool SetTestPattern(const std::string& name, bool mirrored);
    bool IsPlayTesting() const { return testPattern.has_value(); }

    // ---- progress up the course ----
    float StageProgress() const { return stageProgress; }
    float ScrollProgress() const { return scrollProgress; }
    /// A fresh stage: no progress, no scroll goal yet.
    void ResetProgress();
    void ResetScroll() { scrollProgress = 0; }
    /// The background scrolls until the camera is a little past the goal line.
    void AimScrollAtGoal();
    /// The frog's height against the goal's; the camera's climb (none without a camera)
    /// against the scroll goal.
    void MeasureProgress(float frogY, std::optional<float> cameraClimb);

private:
    void PlacePattern(const engine::Template& source, PatternType type, int slot, bool mirrored,
                      const PatternData* restore);
    void RestorePatternSet(int stage, const std::vector<PatternData>& saved);
    /// The pool's pattern of this number (found by its asset name), or null.
    const engine::Template* FindPattern(PatternType type, int number) const;
    void PlaceTestPattern(int stage);
    void MoveGoalLineToSlot(int slot);

    std::array<std::vector<engine::Template>, 5> pools;
    PatternDeck deck;
    std::vector<engine::Ref<engine::GameObject>> patterns_Instant;
    bool startPoolOpen = false;
    /// The one pattern being play-tested and where its pool holds it.
    struct TestPattern {
        std::string name;
        PatternType type;
        size_t index;
        bool mirrored;
    };
    std::optional<TestPattern> testPattern;
    int prevStage = -1;
    float stageProgress = 0;
    float scrollProgress = 0;
    float scrollDestPos_Y = 0;
};

}  // namespace moonhop
