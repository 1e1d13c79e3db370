// The game scene hands the game manager and the screen director every reference they drive.
// Each read of them tolerates an empty one, so a forgotten wire would only show as a screen that
// never updates: each owner's table of references names what the real scene left empty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frontend/scenes/analytics_buttons.h"
#include "frontend/screens/screen_director.h"
#include "game/game_manager/game_manager.h"
#include "playfield/effects/coin_move_effect.h"
#include "services/ads/external_functions.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/on_button_clicked_zarvo.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "support/game_scene_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::SceneReference;
using moonhop::GameManager;
using moonhop::ScreenDirector;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

std::vector<std::string> UnsetRequired(const std::vector<engine::SceneReference>& table) {
    std::vector<std::string> names;
    for (const auto& ref : table) {
        if (!ref.isSet && !ref.optionalBecause) names.push_back(ref.name);
    }
    return names;
}

using GameWiring = moonhop::testing::GameSceneTest;

TEST_F(GameWiring, TheRealSceneFillsEveryReferenceItMust) {
    EXPECT_THAT(UnsetRequired(gm->SceneReferences()), IsEmpty()) << "GameManager: left unset by the game scene";
    EXPECT_THAT(UnsetRequired(gm->Progress().SceneReferences()), IsEmpty())
        << "ProgressStore: left unset by the game scene";
    EXPECT_THAT(UnsetRequired(gm->Course().SceneReferences()), IsEmpty())
        << "CourseBuilder: left unset by the game scene";
    EXPECT_THAT(UnsetRequired(screens->SceneReferences()), IsEmpty()) << "ScreenDirector: left unset by the game scene";
    // The device glue's too: its layout moves and back key skip an empty one as silently.
    ASSERT_NE(moonhop::CrossPlatformManager::Instance(), nullptr);
    EXPECT_THAT(moonhop::CrossPlatformManager::Instance()->UnsetReferences(), IsEmpty())
        << "left unset in the device glue";
}

// A button a builder stopped making would leave its event unreported without a word: each one
// the scene promises carries its reporter.
TEST_F(GameWiring, EveryAnalyticsButtonReportsItsEvent) {
    std::vector<moonhop::OnButtonClicked_Zarvo*> reporters;
    uiCanvas->Object().GetComponentsInChildren(reporters, true);
    for (const moonhop::AnalyticsButton& entry : moonhop::ANALYTICS_BUTTONS) {
        int found = 0;
        for (auto* reporter : reporters) {
            found += reporter->eventIdx == static_cast<int>(entry.event) &&
                     reporter->Object().GetComponent<engine::Button>() != nullptr;
        }
        EXPECT_EQ(found, 1) << entry.name << ": left without its analytics reporter by the game scene";
    }
}

// The bonus icons fly into the lobby's counters: the effect measures where their icons sit.
TEST_F(GameWiring, TheBonusIconsLandOnTheLobbyCountersIcons) {
    moonhop::CoinMoveEffect* effect = nullptr;
    for (auto* canvas : engine::Canvas::Sorted()) {
        if (!effect) effect = canvas->Object().GetComponentInChildren<moonhop::CoinMoveEffect>();
    }
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(WaitForPools());
    effect->Move({540, 1200, 0}, false, 1);  // measures where both kinds land
    const char* counters[] = {"CoinCounter", "JewelCounter"};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* counter = Root(moonhop::UIState::MAINMENU).FindDescendant(counters[i]);
        engine::GameObject* icon = counter ? counter->Find("Icon") : nullptr;
        ASSERT_NE(icon, nullptr) << counters[i];
        const engine::Vec2 at = uiCanvas->WorldToScreen(icon->GetComponent<engine::RectTransform>()->WorldCenter());
        EXPECT_NEAR(effect->destPos[static_cast<size_t>(i)].x, at.x, 0.5f) << counters[i];
        EXPECT_NEAR(effect->destPos[static_cast<size_t>(i)].y, at.y, 0.5f) << counters[i];
    }
}

TEST(DeviceGlueReferences, ABareGlueNamesEveryReference) {
    engine::Engine engine;
    auto& glue = engine::GameObject::Create("CrossPlatformManager").AddComponent<moonhop::CrossPlatformManager>();
    EXPECT_EQ(glue.UnsetReferences().size(), 14u);
}

// The services reach the game only through hooks the game scene fills; one forgotten would
// quietly drop a rule (no interstitial stage rule, no daily reward, no pause on return).
TEST_F(GameWiring, TheRealSceneFillsEveryServiceHook) {
    ASSERT_NE(moonhop::ExternalFunctions::Instance(), nullptr);
    ASSERT_NE(moonhop::SDKManager_Zarvo::Instance(), nullptr);
    ASSERT_NE(moonhop::CrossPlatformManager::Instance(), nullptr);
    EXPECT_THAT(UnsetRequired(moonhop::ExternalFunctions::Instance()->port.Hooks()), IsEmpty())
        << "ExternalFunctions::port: left unset by the game scene";
    EXPECT_THAT(UnsetRequired(moonhop::SDKManager_Zarvo::Instance()->port.Hooks()), IsEmpty())
        << "SDKManager_Zarvo::port: left unset by the game scene";
    EXPECT_THAT(UnsetRequired(moonhop::CrossPlatformManager::Instance()->port.Hooks()), IsEmpty())
        << "CrossPlatformManager::port: left unset by the game scene";
}

// Two canvases of one number would stack by the order they were made in: every canvas of the
// game scene takes a place of its own.
TEST_F(GameWiring, EveryCanvasOfTheSceneStacksAtAPlaceOfItsOwn) {
    std::map<int, std::string> byOrder;
    for (auto* canvas : engine::Canvas::Sorted()) {
        auto [at, added] = byOrder.emplace(canvas->sortingOrder, canvas->Object().Name());
        EXPECT_TRUE(added) << canvas->Object().Name() << " and " << at->second << " both stack at "
                           << canvas->sortingOrder;
    }
    EXPECT_GE(byOrder.size(), 5u);
}

/// The names a table marks as ones a scene may leave empty; checks that nothing is set and
/// that each name is listed once, with a reason wherever it is optional.
std::vector<std::string> OptionalOfBare(const std::vector<engine::SceneReference>& table) {
    EXPECT_FALSE(table.empty());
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
    return optional;
}

// The tables read the fields themselves: on an owner nothing was wired into, every entry is
// empty, and each name is listed once, with a reason wherever a scene may leave it empty.
// Letting a scene leave a reference empty is a decision, made here as well as in the table.
TEST(GameManagerReferences, ABareOwnerHasNothingSetAndEveryNameOnce) {
    engine::Engine engine;
    moonhop::testing::LogCapture quiet(engine::LogLevel::Warning);  // a bare manager has no pattern pools
    auto& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    EXPECT_THAT(OptionalOfBare(gm.SceneReferences()), UnorderedElementsAre("fishes"));
    EXPECT_THAT(OptionalOfBare(gm.Progress().SceneReferences()), IsEmpty());
    EXPECT_THAT(OptionalOfBare(gm.Course().SceneReferences()), IsEmpty());
    auto& screens = engine::GameObject::Create("Screens").AddComponent<ScreenDirector>();
    EXPECT_THAT(OptionalOfBare(screens.SceneReferences()), UnorderedElementsAre("UIcamBlur"));
    EXPECT_THAT(OptionalOfBare(moonhop::ExternalFunctions::GamePort{}.Hooks()), IsEmpty());
    EXPECT_THAT(OptionalOfBare(moonhop::SDKManager_Zarvo::GamePort{}.Hooks()), IsEmpty());
    EXPECT_THAT(OptionalOfBare(moonhop::CrossPlatformManager::GamePort{}.Hooks()), IsEmpty());
}

}  // namespace
