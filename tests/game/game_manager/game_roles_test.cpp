// The parts of the running game reached one at a time: each is the running manager's own, and
// there is none without a manager (a scene with no game), so a caller's null check is all it needs.
#include "game/game_manager/game_roles.h"

#include <gtest/gtest.h>

#include "game/game_manager/game_manager_fixture.h"
#include "progression/progress_ports.h"

namespace moonhop::testing {
namespace {

TEST(GameRoles, WithoutAManagerEveryPartIsMissing) {
    engine::Engine engine;
    EXPECT_EQ(game::State(), nullptr);
    EXPECT_EQ(game::Progress(), nullptr);
    EXPECT_EQ(game::Course(), nullptr);
    EXPECT_EQ(game::Flow(), nullptr);
    EXPECT_FALSE(game::Ports());
}

using GameRolesInPlay = GameManagerScene;

TEST_F(GameRolesInPlay, EachPartIsTheRunningManagersOwn) {
    EXPECT_EQ(game::State(), &gm->State());
    EXPECT_EQ(game::Progress(), &gm->Progress());
    EXPECT_EQ(game::Course(), &gm->Course());
    EXPECT_EQ(game::Flow(), static_cast<PlayFlowPort*>(gm));
    EXPECT_TRUE(game::Ports());

    // A death reported through the flow port is the manager's game over.
    gm->LoadPlayerData();
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    gm->FrogFirstFire();
    game::Flow()->SetState(PlayerState::GAMEOVER);
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_FALSE(game::State()->IsFrogControllable());
}

}  // namespace
}  // namespace moonhop::testing
