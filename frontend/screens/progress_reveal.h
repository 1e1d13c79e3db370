#pragma once
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace engine {
class CanvasGroup;
}

namespace moonhop {

/// Keeps its part of a screen (the lobby's counts, stage card and bottom row) hidden until the
/// player's progress is in, then fades it in: numbers shown before the load are not the
/// player's, and the row the banner lifts at the load would jump.
class ProgressReveal : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.25f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reveal();

    engine::CanvasGroup* group = nullptr;
    engine::Signal<>::Id subscription = 0;
    engine::Tween fade;
};

}  // namespace moonhop
