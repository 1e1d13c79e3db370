/*
 * Builds a headless scene around a GameManager for the tests derived from GameManagerScene, with a
 * recording frog, coins that hold a flag and generated pattern pools. SetUp wires the references
 * between BeginBuild and EndBuild and then starts the SDK manager; from there a test drives the
 * manager and moves time on with Frames. Results are read back from the frog's call list, from the
 * captured trace text, or from the pattern groups that Course collects.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "game/game_manager/game_manager.h"
#include "game/stage/pattern_group.h"
#include "platform/fake/fake_host_activity.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "support/temp_dir.h"

namespace moonhop::testing {

/// A coin that only remembers whether it was taken (hiding itself when it is).
class TestCoin : public engine::Component, public PatternCoin {
public:
    bool acquired = false;
    bool IsAqcuired() const override { return acquired; }
    void SetIsAqcuired(bool value) override {
        acquired = value;
        // Only taking a coin touches the object: setting the flag back to false leaves it
        // inactive.
        if (value) Object().SetActive(false);
    }
};

/// Records what the manager asks of the frog, with the frame of each call.
class FakeFrog : public engine::Component, public FrogPort {
public:
    std::vector<std::string> calls;
    // Frame number of the latest RestoreVelocity; -1 means it has not been called yet.
    int64_t restoredAtFrame = -1;
    int hits = 0;
    engine::GameObject& FrogObject() override { return Object(); }
    void Initialize() override { calls.push_back("Initialize"); }
    void StoreCurrVelocity() override { calls.push_back("StoreCurrVelocity"); }
    void RestoreVelocity() override {
        calls.push_back("RestoreVelocity");
        restoredAtFrame = engine::Time::FrameCount();
    }
    void ResetFiring() override { calls.push_back("ResetFiring"); }
    void TogglePointer(bool on) override { calls.push_back(on ? "PointerOn" : "PointerOff"); }
    void ToggleFrogAppearance(bool on) override { calls.push_back(on ? "Appear" : "Vanish"); }
    void RestartFrogInDeathPoint() override { calls.push_back("RestartFrogInDeathPoint"); }
    void Die() override { calls.push_back("Die"); }
    void StageClear() override { calls.push_back("StageClear"); }
    void SetFrogSkin(int skinIdx) override { calls.push_back("Skin" + std::to_string(skinIdx)); }
    int HitCount() const override { return hits; }
    struct JumpCall {
        engine::Vec2 dir;
        float power = 0;
        bool resetPos = false;
        engine::Vec2 resetPosition;
    };
    // Jumps go here with their arguments and leave no entry in calls, so calls.back() passes over
    // them.
    std::vector<JumpCall> jumps;
    void Jump(engine::Vec2 dir, float power, bool resetPos, engine::Vec2 resetPosition) override {
        jumps.push_back({dir, power, resetPos, resetPosition});
    }
};

/// The game manager on a headless engine with five layout slots 20 units apart, a goal line
/// and pattern pools of small test templates (each pattern has `coinsPerPattern` coins).
class GameManagerScene : public ::testing::Test {
protected:
    static constexpr int coinsPerPattern = 3;
    TempDir dir;
    // Filled through the pointer handed over in SetUp, which TearDown clears before this string is
    // destroyed.
    std::string trace;
    FakeHostActivity host;  // outlives the engine, whose shutdown still reports to it
    engine::Engine engine;
    GameManager* gm = nullptr;
    FakeFrog* frog = nullptr;
    /// The pattern pools the game manager loads; a test may leave patterns out.
    std::function<std::vector<engine::Template>(PatternType)> loadPool = MakePool;

    void SetUp() override {
        engine::trace::SetCapture(&trace);
        engine.BeginBuild();  // as a scene is built: every reference is wired before OnCreate
        engine::GameObject::Create("SDKManager").AddComponent<SDKManager_Zarvo>().IsSDKInitialized = true;
        auto& root = engine::GameObject::Create("GameManager");
        gm = &root.AddComponent<GameManager>();
        // Reads loadPool at call time instead of copying it, so a replacement made before the
        // pools are loaded takes effect.
        gm->Course().loadPatternPool = [this](PatternType type) { return loadPool(type); };
        // Only FrogSkin_0 resolves; every other name gives nullopt, as for an asset that is not
        // there.
        gm->Progress().loadSkinAsset = [](const std::string& name) -> std::optional<SkinData> {
            if (name != "FrogSkin_0") return std::nullopt;
            return SkinData{0, "FrogSkin_0", false};
        };
        gm->Progress().progressFilePath = dir / "playerData.save";
        for (int i = 0; i < 5; ++i) {
            auto& slot = engine::GameObject::Create("Slot" + std::to_string(i));
            // The slots stand at heights 0, 20, 40, 60 and 80, the numbers the goal line is later
            // compared with.
            slot.transform().SetPosition({0, 20.0f * static_cast<float>(i)});
            gm->Course().patternLayout.emplace_back(&slot);
        }
        gm->Course().goalLine.Reset(&engine::GameObject::Create("GoalLine"));
        auto& frogObj = engine::GameObject::Create("Frog");
        frog = &frogObj.AddComponent<FakeFrog>();
        gm->frog = frog;
        engine.EndBuild();
        auto* sdk = SDKManager_Zarvo::Instance();
        // Set before WillInitialize, so the callback is in place during start-up; it asks gm each
        // time and holds no copy of the stage.
        sdk->port.currentStage = [this] { return gm->CurrStage(); };
        sdk->WillInitialize();  // as at the end of the splash
    }
    void TearDown() override { engine::trace::SetCapture(nullptr); }

    static std::vector<engine::Template> MakePool(PatternType type) {
        // Indexed by the enum's numeric value, so the order must match PatternType and
        // PATTERN_BASE_NAMES. Numbering starts at 0: the 15 normal patterns are Pattern_Normal_0
        // to Pattern_Normal_14.
        static const int sizes[] = {11, 15, 10, 25, 10};
        std::vector<engine::Template> pool;
        for (int n = 0; n < sizes[static_cast<int>(type)]; ++n) {
            std::string name =
                std::string(CourseBuilder::PATTERN_BASE_NAMES[static_cast<int>(type)]) + "_" + std::to_string(n);
            // type and n are captured by value because the template outlives this loop.
            pool.push_back({name, [type, n](engine::GameObject& patternRoot) {
                                auto& group = patternRoot.AddComponent<PatternGroup>();
                                group._PatternData.patternType = type;
                                group._PatternData.patternTypeSubIdx = n;
                                for (int c = 0; c < coinsPerPattern; ++c) {
                                    engine::GameObject::Create("Coin", &patternRoot).AddComponent<TestCoin>();
                                }
                            }});
        }
        return pool;
    }

    void Frames(int n) {
        // One step is a sixtieth of a second, so Frames(60) is one real second.
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }

    int Count(const std::string& needle) const {
        int n = 0;
        // The search goes on one character after each hit, so overlapping matches count as well.
        for (size_t at = trace.find(needle); at != std::string::npos; at = trace.find(needle, at + 1)) ++n;
        return n;
    }

    // Returns the groups in the order of PatternsInstant. An entry whose object is gone is
    // skipped, so positions here can be lower than in that list.
    std::vector<PatternGroup*> Course() const {
        std::vector<PatternGroup*> groups;
        for (const auto& p : gm->Course().PatternsInstant()) {
            if (auto* o = p.Get()) groups.push_back(o->GetComponent<PatternGroup>());
        }
        return groups;
    }
};

}  // namespace moonhop::testing
