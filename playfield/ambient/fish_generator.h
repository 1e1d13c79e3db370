#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace moonhop {

class GameManager;

/// Sends fish across the background while a stage is ready or in play, one pass every half
/// second of game time and never more than the game manager's cap at once. It runs on its own
/// component because the game manager stops all its routines at every stage set-up; the live
/// count and the list of fish handed out stay on the game manager.
class FishGenerator : public engine::Component {
public:
    static constexpr double WS_FISH_GEN = 0.5;  // game seconds between passes
    static constexpr float initPosVerticalOffset = 20;
    static constexpr float DEST_POS_OFFSET = 4;
    static constexpr float READY_HORIZONTAL_OFFSET = 2.5f;  // fish start beyond the view's edge
    static constexpr float SCREEN_WIDTH_PER_HEIGHT = 0.5625f;

    /// Units to the side of the view's edge where fish start (negative: further out).
    engine::Vec3 initPosHorizontalOffset{-READY_HORIZONTAL_OFFSET, 0, 0};

    void OnStart() override;

private:
    engine::Routine GenerateFish();
    void GenerateOne(GameManager& gm);
};

}  // namespace moonhop
