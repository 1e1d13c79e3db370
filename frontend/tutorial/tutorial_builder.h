#pragma once
#include <functional>

namespace engine {
class GameObject;
}

namespace moonhop {

class FrogPort;
class TutorialMaskPort;
class TutorialPagesPort;

/// What the game manager needs of the tutorial layer.
struct TutorialLayer {
    TutorialMaskPort* mask = nullptr;
    engine::GameObject* hand = nullptr;  // the animated hand
    TutorialPagesPort* pages = nullptr;
    /// Subscribes to the tutorial event of the play field's first springy block; false without one.
    std::function<bool(std::function<void()> onBoost)> listenJumpingBlockEvent;
    /// Removes every listener of that event.
    std::function<void()> clearJumpingBlockEvent;
};

/// The tutorial layer of the game scene: its own canvas above the heads-up display with the
/// spotlight mask, the hand, the "FirstJump" page and the tutorial manager. The hand points
/// at `frog`; the springy-block tutorial listens on `playField`.
TutorialLayer BuildTutorial(FrogPort* frog, engine::GameObject& playField);

}  // namespace moonhop
