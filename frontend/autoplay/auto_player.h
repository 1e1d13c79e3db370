#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "playfield/autoplay/jump_planner.h"
#include "vocabulary/enums.h"

namespace engine {
class GameObject;
}

namespace moonhop {

class GameManager;
class Frog;

/// The built-in player: it reads the course through the physics world and plays only by
/// synthesised touches pushed into the platform's event queue, the path a finger takes. It
/// presses play, aims, drags and releases, continues after a clear and retries after a game
/// over. With a stage budget it quits after that many clears and prints one JSON line.
class AutoPlayer : public engine::Component {
public:
    /// Clears after which the run ends (0: never).
    int stageBudget = 0;

    struct Summary {
        int stages = 0, deaths = 0, jumps = 0, coins = 0, jewels = 0;
        int64_t frames = 0;
        double seconds = 0;
    };
    const Summary& Result() const { return summary; }

    void OnStart() override;
    void OnUpdate() override;
    /// A run cut short by its frame budget still reports what it did.
    void OnDestroy() override;

private:
    struct Step {
        int64_t frame;
        engine::InputEvent::Kind kind;
        engine::Vec2 position;
    };

    void Observe(GameManager& gm);
    void Decide(GameManager& gm, Frog& frog);
    /// True while the daily reward popup is up (it is played first).
    bool HandleDailyReward();
    /// A reward wheel on screen turns and pays by itself: the player waits for it to go.
    static bool WheelOnScreen();
    void PlayJump(GameManager& gm, Frog& frog);
    void Gesture(engine::Vec2 from, engine::Vec2 to);
    /// The slingshot drag that jumps along `dir` with `power`.
    void Pull(engine::Vec2 dir, float power);
    void Tap(engine::GameObject& control);
    bool TapIfUsable(engine::GameObject* control);
    void Finish();
    engine::Vec2 ScreenPixels() const;
    /// Where every drag begins.
    engine::Vec2 DragAnchor() const;

    /// Notes each jump's aim and the height it started from, to tell when the frog is stuck.
    void NoteJump(float height, engine::Vec2 dir);
    void ForgetProgress();
    /// No height gained for a long while: flail, then give the stage up as a player would.
    /// True when it acted, so no planned jump follows this frame.
    bool HandleStuck(GameManager& gm);
    /// A jump anywhere in the aim's reach, to shake the frog out of a pocket the planner
    /// keeps it in.
    void JumpAtRandom(Frog& frog);

    JumpPlanner planner;
    std::vector<Step> steps;  // the gesture under way, in frame order
    // Progress: the best height so far, and the aims tried since it last rose.
    float bestHeight = -1e9f;
    int64_t lastJumpFrame = -1000;  // when the last jump was released
    int64_t progressFrame = 0;      // when the best height last rose
    int givenUpOnStage = 0, timesGivenUp = 0;
    engine::Rng flail{0x5eed};  // its own stream: the game's draws stay the game's
    std::vector<engine::Vec2> aimsSinceProgress;
    size_t nextStep = 0;
    int64_t waitUntil = 0;
    PlayerState lastState = PlayerState::NONE;
    int startCoins = 0, startJewels = 0;
    Summary summary;
    bool finished = false;
};

}  // namespace moonhop
