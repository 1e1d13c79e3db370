#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Button;
class Image;
class UiText;
}  // namespace engine

namespace moonhop {

/// The countdown ring around the revive button: each time it is shown the ring is full and
/// the button live; it empties over `timeToComplete` seconds of real time (so it runs out
/// while the game is paused too), then the button goes dead and the revive panel fades.
class ProgressRadial : public engine::Component {
public:
    static constexpr float PERC_MAX = 1;
    engine::Ref<engine::Button> ReviveButton;
    /// With colour cues on, the whole seconds left, so the ring's state is read as well as seen.
    engine::Ref<engine::UiText> secondsLeftText;
    float timeToComplete = 3;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Countdown();
    void ShowSecondsLeft(float fill);

    engine::Ref<engine::Image> ring;
    engine::RoutineHandle countdown;
    double startedAt = 0;
    int shownSeconds = -1;
};

}  // namespace moonhop
