// The game scene hands the game manager every reference it drives. Each read of them tolerates
// an empty one, so a forgotten wire would only show as a screen that never updates: the table
// of references names what the real scene left empty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/game_manager/game_manager.h"
#include "services/device/cross_platform_manager.h"
#include "support/game_scene_fixture.h"
#include "support/log_capture.h"

namespace {

using moonhop::GameManager;
using moonhop::SceneReference;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

std::vector<std::string> UnsetRequired(const std::vector<SceneReference>& table) {
    std::vector<std::string> names;
    for (const auto& ref : table) {
        if (!ref.isSet && !ref.optionalBecause) names.push_back(ref.name);
    }
    return names;
}

using GameWiring = moonhop::testing::GameSceneTest;

TEST_F(GameWiring, TheRealSceneFillsEveryReferenceItMust) {
    EXPECT_THAT(UnsetRequired(gm->SceneReferences()), IsEmpty()) << "left unset by the game scene";
    // The device glue's too: its layout moves and back key skip an empty one as silently.
    ASSERT_NE(moonhop::CrossPlatformManager::Instance(), nullptr);
    EXPECT_THAT(moonhop::CrossPlatformManager::Instance()->UnsetReferences(), IsEmpty())
        << "left unset in the device glue";
}

TEST(DeviceGlueReferences, ABareGlueNamesEveryReference) {
    engine::Engine engine;
    auto& glue = engine::GameObject::Create("CrossPlatformManager").AddComponent<moonhop::CrossPlatformManager>();
    EXPECT_EQ(glue.UnsetReferences().size(), 14u);
}

// The table reads the fields themselves: on a manager nothing was wired into, every entry is
// empty, and each name is listed once, with a reason wherever a scene may leave it empty.
TEST(GameManagerReferences, ABareManagerHasNothingSetAndEveryNameOnce) {
    engine::Engine engine;
    moonhop::testing::LogCapture quiet(engine::LogLevel::Warning);  // a bare manager has no pattern pools
    auto& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    const std::vector<SceneReference> table = gm.SceneReferences();
    ASSERT_FALSE(table.empty());
    std::set<std::string> names;
    std::vector<std::string> optional;
    for (const auto& ref : table) {
        EXPECT_FALSE(ref.isSet) << ref.name;
        EXPECT_TRUE(names.insert(ref.name).second) << "listed twice: " << ref.name;
        if (ref.optionalBecause) {
            EXPECT_STRNE(ref.optionalBecause, "") << ref.name;
            optional.push_back(ref.name);
        }
    }
    // Letting a scene leave a reference empty is a decision, made here as well as in the table.
    EXPECT_THAT(optional, UnorderedElementsAre("UIcamBlur", "fishes"));
}

}  // namespace
